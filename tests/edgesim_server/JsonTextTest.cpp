#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edgesim/protocol/JsonText.h"
#include "edgesim/protocol/VariantCodec.h"
#include "tests/common/JsonDocument.h"

namespace {

using edgesim::protocol::Json;
using edgesim::protocol::JsonText;

TEST(JsonText, AcceptsWhatADocumentParserAcceptsAndReadsTheSameValues) {
  const std::vector<std::string> lines{
      // valid
      "0",
      "-0",
      "-0.0",
      "1e5",
      "1E+5",
      "-1.5e-3",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "1e-400",
      "true",
      "null",
      " \t\r\n false \n",
      R"("a\u00e9\ud83d\ude00\n\"\\\/\b\f\r\t")",
      "\"Gr\xc3\xbc\xc3\x9f"
      "e \xf0\x9f\x98\x80\"",
      "[]",
      "{}",
      R"( [ 1 , [ ] , { "a" : { } } ] )",
      R"({"a":1,"b":[1,{"c":[]}],"a":2})",
      R"({"\u0069d": 3})",
      R"([[1,[2,{"a":[3,"]"]}]],{"b":{"c":[]}},4,"[{"])",
      std::string(1000, '[') + std::string(1000, ']'),
      // invalid
      "",
      " ",
      "[1,]",
      R"({"a":1,})",
      "[1 2]",
      R"({"a" 1})",
      "{1:2}",
      "01",
      "1.",
      ".5",
      "-",
      "+1",
      "1e",
      "1e999",
      "-1e999",
      "tru",
      "nul",
      "\"abc",
      "\"a\x01\"",
      R"("\x")",
      R"("\u12")",
      R"("\ud800")",
      R"("\udc00")",
      R"("\ud800\u0041")",
      "\"\xff\"",
      "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"",
      "[1]x",
      "[1] [2]",
      R"({"a":1}})",
      "]",
      "[",
      "NaN",
      "Infinity",
      std::string("\"a\0b\"", 5),
      std::string(1000, '[') + std::string(999, ']'),
  };
  for (const std::string& line : lines) {
    const Json parsed = Json::parse(line, nullptr, false);
    const JsonText text(line);
    ASSERT_EQ(text.valid(), !parsed.is_discarded()) << line;
    if (text.valid()) {
      EXPECT_EQ(tests::jsonDocument(text.root()).dump(), parsed.dump()) << line;
    }
  }
  // The document parser stops at a NUL byte and takes what follows for the end of the input; a line
  // holds nothing after its value.
  EXPECT_FALSE(JsonText(std::string("[1]\0junk", 8)).valid());
}

TEST(JsonText, TellsTheDeepestNestingAndTheMembersAsked) {
  const JsonText text(R"({"id": 7, "args": [[1], [[2]]], "other": {"id": 0}, "id": 8})");
  ASSERT_TRUE(text.valid());
  EXPECT_EQ(text.depth(), 4u);
  bool others = false;
  const auto [id, args, missing] = text.root().fields<3>({"id", "args", "missing"}, &others);
  EXPECT_EQ(id->int64(), 8) << "the last of a repeated name, as a document keeps it";
  EXPECT_EQ(args->size(), 2u);
  EXPECT_FALSE(missing);
  EXPECT_TRUE(others);
}

}  // namespace
