/*
 * Turns values, requests and answers into text with the protocol encoders, parses that text again
 * and compares both ends, and feeds malformed lines to the parsers, which have to throw
 * ProtocolError. Objects cannot travel as such, so a TableHandles swaps them for numbers; a round
 * trip needs one table for both directions, because only the table that gave a number out can turn
 * it back into the same object. The LineBuffer tests work one layer lower: they append chunks of
 * bytes and take finished lines out with next(), with no JSON involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "edgesim/protocol/Answer.h"
#include "edgesim/protocol/JsonLine.h"
#include "edgesim/protocol/LineBuffer.h"
#include "edgesim/protocol/ProtocolError.h"
#include "edgesim/protocol/Request.h"
#include "edgesim/protocol/VariantCodec.h"
#include "solidedge/automation/Automation.h"

namespace {

using edgesim::protocol::Handle;
using solidedge::Variant;
namespace protocol = edgesim::protocol;

// Only the identity of these objects counts in the tests, so its methods return empty results and
// ignore their arguments.
class DummyObject : public solidedge::Object {
 public:
  Variant get(const solidedge::Member&, solidedge::Args&) override { return {}; }
  void put(const solidedge::Member&, const Variant&, solidedge::Args&) override {}
  Variant call(const solidedge::Member&, solidedge::Args&) override { return {}; }
  std::vector<Variant> items() override { return {}; }
};

// Hands out handles from 7 up and gives the same objects back.
class TableHandles : public protocol::HandleMap {
 public:
  // Looks for the object before adding it, so an object asked for twice keeps its first handle.
  // Without the search a round trip would still work, but two mentions of one object would carry
  // different numbers.
  Handle handleFor(const solidedge::ObjectRef& object) override {
    for (const auto& [handle, known] : m_objects)
      if (known == object) return handle;
    m_objects[m_next] = object;
    // The increment comes after the return value is taken: the first new object is stored under 7
    // and 7 is returned, and the next one gets 8.
    return m_next++;
  }
  // Throws instead of returning an empty reference, so a line that names a handle this table never
  // gave out, such as 99, is refused as malformed input.
  solidedge::ObjectRef objectFor(Handle handle) override {
    auto found = m_objects.find(handle);
    if (found == m_objects.end())
      throw protocol::ProtocolError("Unknown object handle " + std::to_string(handle));
    return found->second;
  }

 private:
  // Entries are never removed, so a handle stays valid for the life of the table.
  std::map<Handle, solidedge::ObjectRef> m_objects;
  Handle m_next = 7;
};

// Uses the same handle map to write and to read, so an object comes back as the very object that
// went in and can be compared with operator==.
Variant roundTrip(const Variant& value, protocol::HandleMap& handles) {
  std::string line = protocol::JsonLine().variant(value, handles).finish();
  return protocol::decodeVariant(protocol::Json::parse(line), handles);
}

TEST(VariantCodec, EveryKindComesBackAsItWent) {
  TableHandles handles;
  auto object = std::make_shared<DummyObject>();
  // Covers the ends of each kind. 123456789012.0 is whole but too large for 32 bits, so it must
  // not go out as a plain integer, a form the decoder refuses. JSON has no number for infinity, so
  // both infinities need a form of their own. The string with control characters is built with its
  // length, 12 bytes, because it contains a NUL that would otherwise end it early.
  const std::vector<Variant> values{
      Variant(),
      Variant(true),
      Variant(false),
      Variant(std::int32_t{0}),
      Variant(std::numeric_limits<std::int32_t>::min()),
      Variant(std::numeric_limits<std::int32_t>::max()),
      Variant(2.0),  // a whole double stays a double
      Variant(-0.1),
      Variant(1e300),
      Variant(5e-324),
      Variant(123456789012.0),
      Variant(std::numeric_limits<double>::infinity()),
      Variant(-std::numeric_limits<double>::infinity()),
      Variant(""),
      Variant("Grüße \"quoted\"\n\\ {\"object\": 1}"),
      Variant(std::string("\x01\t\r\x1f\x7f \0 \U0001F600", 12)),
      Variant(solidedge::ObjectRef(object)),
      Variant(solidedge::ObjectRef()),
      Variant(Variant::List{}),
      Variant(Variant::List{Variant(1), Variant("two"), Variant(Variant::List{Variant(object), Variant()})}),
  };
  for (const Variant& value : values) {
    Variant back = roundTrip(value, handles);
    // The kind is checked apart from the value, so a 2.0 that came back as the integer 2 fails
    // here whatever operator== makes of the two.
    EXPECT_EQ(back.kind(), value.kind()) << value.debugString();
    EXPECT_TRUE(back == value) << value.debugString() << " came back as " << back.debugString();
  }
  // NaN is not equal to itself, so it cannot stand in the list above and is tested with isnan
  // instead.
  EXPECT_TRUE(std::isnan(roundTrip(Variant(std::nan("")), handles).asDouble()));
  // Each byte that is no valid UTF-8 becomes U+FFFD, so the line stays valid JSON.
  EXPECT_EQ(roundTrip(Variant("a\xff\xc3(b\xe2\x82"), handles).asText(),
            "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(VariantCodec, RefusesFormsThatAreNoValue) {
  TableHandles handles;
  // The two integers do not fit into 32 bits: 4294967296 is 2^32 and would become 0 if it were
  // merely cut down, and -2147483649 is one below the lowest value and would turn into 2147483647.
  // Both have to be refused rather than changed.
  const std::vector<std::string> bad{
      R"({"object": 99})",                                                    // unknown handle
      R"({"object": "x"})",                                                   // handle of the wrong kind
      R"({"double": "big"})",                                                 // no such special double
      R"({"something": 1})",                                                  // unknown tagged value
      "4294967296",                                                           // beyond 32 bits
      "-2147483649",          std::string(100, '[') + std::string(100, ']'),  // nested too deeply
  };
  for (const std::string& json : bad) {
    // The exception type matters: an error of another type coming out of the JSON parser would
    // fail this check.
    EXPECT_THROW(protocol::decodeVariant(protocol::Json::parse(json), handles), protocol::ProtocolError)
        << json;
  }
}

TEST(RequestCodec, RoundTripKeepsEveryField) {
  TableHandles handles;
  auto object = std::make_shared<DummyObject>();
  protocol::Request request;
  request.id = 42;
  // The table is empty, so the target gets handle 7. The same object passed as an argument below
  // is found in the table and goes out as 7 too.
  request.handle = handles.handleFor(object);
  request.operation = protocol::Operation::Put;
  request.member = solidedge::Member("Value");
  request.args.positional() = {Variant(1), Variant(object)};
  // Filename stands before Alpha, against the alphabet, so a codec that sorted the names would
  // swap the two and fail the order checks below.
  request.args.named().push_back({"Filename", Variant("/a b.dft")});
  request.args.named().push_back({"Alpha", Variant(2.5)});
  request.value = Variant(Variant::List{Variant(true)});

  std::string line = protocol::encodeRequest(request, handles);
  ASSERT_EQ(line.back(), '\n');
  // The receiver splits its input at newlines, so the first newline has to be the last character;
  // one further inside would cut the request in two.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "a request is one line";
  // The newline is cut off here, while the second round below passes the line with it, so
  // parseRequest has to accept both.
  protocol::Request back = protocol::parseRequest(line.substr(0, line.size() - 1), handles);

  EXPECT_EQ(back.id, 42);
  EXPECT_EQ(back.handle, request.handle);
  EXPECT_EQ(back.operation, protocol::Operation::Put);
  EXPECT_FALSE(back.member.isId());
  EXPECT_EQ(back.member.name(), "Value");
  // Wrapping both lists in a Variant compares them as a single value, with the object argument
  // included.
  EXPECT_TRUE(Variant(back.args.positional()) == Variant(request.args.positional()));
  ASSERT_EQ(back.args.named().size(), 2u);
  EXPECT_EQ(back.args.named()[0].name, "Filename");  // in the caller's order
  EXPECT_EQ(back.args.named()[1].name, "Alpha");
  EXPECT_TRUE(back.value == request.value);

  // The second round covers a member given by number. The id is negative, so its sign has to
  // survive. The value from the put is still set in the request, but only the member is checked
  // here.
  request.operation = protocol::Operation::Call;
  request.member = solidedge::DispId{-4};
  back = protocol::parseRequest(protocol::encodeRequest(request, handles), handles);
  EXPECT_TRUE(back.member.is(-4));
}

TEST(RequestCodec, ReleaseCarriesEveryHandleWithItsCountAndReadsTheSingleForm) {
  TableHandles handles;
  protocol::Request request;
  request.id = 9;
  request.operation = protocol::Operation::Release;
  // The handles are not in ascending order, so the comparison by position also shows that the
  // order is kept. None of them is in the table, which is still empty: parsing a release does not
  // look its handles up.
  request.releases = {{7, 1}, {12, 3}, {8, 2}};
  const protocol::Request back = protocol::parseRequest(protocol::encodeRequest(request, handles), handles);
  ASSERT_EQ(back.releases.size(), 3u);
  for (std::size_t index = 0; index < 3; ++index) {
    EXPECT_EQ(back.releases[index].handle, request.releases[index].handle);
    EXPECT_EQ(back.releases[index].count, request.releases[index].count);
  }

  // The single form names one handle with an optional count and ends up in the same releases list,
  // with a count of 1 when none is given. The temporary vector lives until the loop ends, so the
  // bound references stay valid.
  for (const auto& [line, count] : std::vector<std::pair<std::string, std::int64_t>>{
           {R"({"id": 7, "handle": 3, "op": "release", "count": 4})", 4},
           {R"({"id": 7, "handle": 3, "op": "release"})", 1}}) {
    const protocol::Request single = protocol::parseRequest(line, handles);
    ASSERT_EQ(single.releases.size(), 1u) << line;
    EXPECT_EQ(single.releases[0].handle, 3);
    EXPECT_EQ(single.releases[0].count, count);
  }
}

TEST(RequestCodec, MalformedRequestsNameTheirIdWhenItCanBeRead) {
  TableHandles handles;
  // An id of nullopt means that the error must carry no id. That holds for the first four cases:
  // no JSON at all, a list instead of an object, no id, and an id given as text. In the others the
  // 7 is readable and has to be in the error whichever field is wrong.
  struct Case {
    std::string line;
    std::optional<protocol::RequestId> id;
  };
  // The batch cases show what a read may be. It names exactly one target, a handle or the position
  // of an earlier read, so read 0 cannot refer to itself and -1 is refused. A put is not allowed,
  // and named arguments do not go with a get. An each has to refer to an items read: after a get
  // or a call it is refused, and so is an each on a handle. The result of an each cannot be the
  // target of a further read.
  const std::vector<Case> cases{
      {"not json", std::nullopt},
      {"[1, 2]", std::nullopt},
      {R"({"handle": 0, "op": "get", "member": 1})", std::nullopt},
      {R"({"id": "7", "handle": 0, "op": "get", "member": 1})", std::nullopt},
      {R"({"id": 7, "handle": 0, "op": "fly", "member": 1})", 7},
      {R"({"id": 7, "op": "get", "member": 1})", 7},
      {R"({"id": 7, "handle": 0, "op": "get"})", 7},
      {R"({"id": 7, "handle": 0, "op": "get", "member": 1.5})", 7},
      {R"({"id": 7, "handle": 0, "op": "get", "member": 1, "args": {}})", 7},
      {R"({"id": 7, "handle": 0, "op": "get", "member": 1, "args": [{"object": 3}]})", 7},
      {R"({"id": 7, "handle": 0, "op": "get", "member": 1, "named": [1]})", 7},
      {R"({"id": 7, "handle": 0, "op": "put", "member": 1})", 7},
      {R"({"id": 7, "handle": 3, "op": "release", "count": 0})", 7},
      {R"({"id": 7, "op": "release"})", 7},
      {R"({"id": 7, "op": "release", "releases": {}})", 7},
      {R"({"id": 7, "op": "release", "releases": [3]})", 7},
      {R"({"id": 7, "op": "release", "releases": [[3]]})", 7},
      {R"({"id": 7, "op": "release", "releases": [["3", 1]]})", 7},
      {R"({"id": 7, "op": "release", "releases": [[3, 1], [4, 0]]})", 7},
      {R"({"id": 7, "op": "batch"})", 7},
      {R"({"id": 7, "op": "batch", "reads": {}})", 7},
      {R"({"id": 7, "op": "batch", "reads": [1]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "put", "member": 1}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "call"}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "call", "member": 1, "named": [1]}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "get", "member": 1, "named": {"A": 1}}]})",
       7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "call", "member": 1},
                                             {"read": 0, "op": "each", "member": 1}]})",
       7},
      {R"({"id": 7, "op": "batch", "reads": [{"op": "items"}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "read": 0, "op": "items"}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"read": 0, "op": "items"}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "items"}, {"read": -1, "op": "items"}]})",
       7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "get"}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "get", "member": 1, "args": 2}]})", 7},
      {R"({"id": 7, "handle": 0, "op": "each", "member": 1})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "each", "member": 1}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "get", "member": 1},
                                             {"read": 0, "op": "each", "member": 1}]})",
       7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "items"}, {"read": 0, "op": "each"}]})", 7},
      {R"({"id": 7, "op": "batch", "reads": [{"handle": 0, "op": "items"}, {"read": 0, "op": "each", "member": 1},
                                             {"read": 1, "op": "get", "member": 1}]})",
       7},
  };
  for (const Case& c : cases) {
    try {
      protocol::parseRequest(c.line, handles);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.line;
    } catch (const protocol::ProtocolError& error) {
      // Compares two optionals, so a missing id where 7 is expected fails, and so does an id where
      // none should be.
      EXPECT_EQ(error.id(), c.id) << c.line;
    }
  }
}

// Printing a value into the error recursed once per level, so a deep value within the line limit
// overflowed the stack.
TEST(RequestCodec, RunawayNestingIsRefusedWithTheIdAndValidDepthStillParses) {
  TableHandles handles;
  const auto nested = [](std::size_t depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  // Takes 600000 bytes, one opening and one closing bracket for each level.
  const std::string deep = nested(300000, "");
  // The deep value stands in for the operation, for the member and for the handle inside an
  // argument, three places where a value of the wrong type has to be reported.
  for (const std::string& line :
       {R"({"id": 7, "handle": 0, "op": )" + deep + "}",
        R"({"id": 7, "handle": 0, "op": "get", "member": )" + deep + "}",
        R"({"id": 7, "handle": 0, "op": "get", "member": 1, "args": [{"object": )" + deep + "}]}"}) {
    // Makes sure that the line is within the size limit, so that its depth is what gets it
    // refused.
    ASSERT_LT(line.size(), protocol::maxRequestBytes);
    try {
      protocol::parseRequest(line, handles);
      ADD_FAILURE() << "accepted";
    } catch (const protocol::ProtocolError& error) {
      EXPECT_EQ(error.id(), 7);
    }
  }
  // The lists are at their full allowed depth, and the braces of the request, of the named
  // arguments and of the innermost object come on top, three more levels. A limit on the whole
  // line has to leave room for them.
  const std::string deepest = R"({"id": 8, "handle": 0, "op": "call", "member": 1, "named": {"a": )" +
                              nested(protocol::maxListDepth, R"({"object": null})") + "}}";
  EXPECT_EQ(protocol::parseRequest(deepest, handles).id, 8);
  // Brackets inside texts do not count, also after an escaped quote.
  const std::string inText =
      R"({"id": 9, "handle": 0, "op": "get", "member": "\")" + std::string(200, '[') + "\"}";
  // The member is a quote followed by 200 opening brackets. A scan that took the escaped quote for
  // the end of the text would count those brackets as nesting.
  EXPECT_EQ(protocol::parseRequest(inText, handles).id, 9);
}

TEST(RequestCodec, BatchKeepsEachReadsTargetMemberAndArguments) {
  TableHandles handles;
  auto object = std::make_shared<DummyObject>();
  protocol::Request request;
  request.id = 8;
  request.operation = protocol::Operation::Batch;
  protocol::BatchRead first;
  first.handle = handles.handleFor(object);
  first.member = solidedge::DispId{4199};
  protocol::BatchRead second;
  // The target is the zero-based position of an earlier read. The second read asks the result of
  // the first for Item, the third lists the items of that result, and the fourth asks each of
  // those items for member 7.
  second.read = 0;
  second.member = solidedge::Member("Item");
  second.args = {Variant(2), Variant(object)};
  protocol::BatchRead third;
  third.read = 1;
  third.operation = protocol::Operation::Items;
  protocol::BatchRead fourth;
  fourth.read = 2;
  fourth.operation = protocol::Operation::Each;
  fourth.member = solidedge::DispId{7};
  fourth.args = {Variant("x")};
  protocol::BatchRead fifth;
  // Goes back to a handle after the chained reads, since each read picks its target on its own.
  fifth.handle = first.handle;
  fifth.operation = protocol::Operation::Call;
  fifth.member = solidedge::Member("Open");
  fifth.args = {Variant(true)};
  fifth.named = {solidedge::named("Filename", "/a b.dft"), solidedge::named("Of", Variant(object))};
  request.reads = {first, second, third, fourth, fifth};

  const std::string line = protocol::encodeRequest(request, handles);
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "a batch is one line";
  const protocol::Request back = protocol::parseRequest(line, handles);
  EXPECT_EQ(back.id, 8);
  EXPECT_EQ(back.operation, protocol::Operation::Batch);
  ASSERT_EQ(back.reads.size(), 5u);
  EXPECT_EQ(back.reads[0].handle, first.handle);
  // Checks that the position is absent, not that it is zero, because 0 is a valid position and
  // would mean the first read.
  EXPECT_FALSE(back.reads[0].read);
  EXPECT_TRUE(back.reads[0].member.is(4199));
  EXPECT_EQ(back.reads[1].read, 0u);
  EXPECT_TRUE(back.reads[1].member.is("Item"));
  EXPECT_TRUE(Variant(back.reads[1].args) == Variant(second.args));
  EXPECT_EQ(back.reads[2].read, 1u);
  EXPECT_EQ(back.reads[2].operation, protocol::Operation::Items);
  EXPECT_EQ(back.reads[3].read, 2u);
  EXPECT_EQ(back.reads[3].operation, protocol::Operation::Each);
  EXPECT_TRUE(back.reads[3].member.is(7));
  EXPECT_TRUE(Variant(back.reads[3].args) == Variant(fourth.args));
  EXPECT_EQ(back.reads[4].handle, first.handle);
  EXPECT_EQ(back.reads[4].operation, protocol::Operation::Call);
  EXPECT_TRUE(back.reads[4].member.is("Open"));
  EXPECT_TRUE(Variant(back.reads[4].args) == Variant(fifth.args));
  ASSERT_EQ(back.reads[4].named.size(), 2u);
  EXPECT_EQ(back.reads[4].named[0].name, "Filename");
  EXPECT_EQ(back.reads[4].named[0].value.asText(), "/a b.dft");
  EXPECT_EQ(back.reads[4].named[1].name, "Of");
  EXPECT_TRUE(back.reads[4].named[1].value == Variant(object));
}

TEST(AnswerCodec, CarriesValueByRefAndFailure) {
  TableHandles handles;
  protocol::Answer answer;
  answer.id = 3;
  answer.value = Variant("ok");
  // The second by-reference value is empty. It still has to be sent, or the values would no longer
  // line up with their positions.
  answer.byRef = std::vector<Variant>{Variant(true), Variant()};
  protocol::Answer back = protocol::parseAnswer(protocol::encodeAnswer(answer, handles), handles);
  EXPECT_EQ(back.id, 3);
  EXPECT_EQ(back.value.asText(), "ok");
  ASSERT_TRUE(back.byRef);
  EXPECT_TRUE(Variant(*back.byRef) == Variant(Variant::List{Variant(true), Variant()}));
  EXPECT_FALSE(back.failure);

  const solidedge::Failure failure(solidedge::codes::badIndex, "Invalid index.");
  // A failure can be sent without an id, which is what a request with an unreadable id leads to.
  back = protocol::parseAnswer(protocol::encodeFailure(std::nullopt, failure), handles);
  EXPECT_FALSE(back.id);
  ASSERT_TRUE(back.failure);
  EXPECT_EQ(back.failure->code(), solidedge::codes::badIndex);
  EXPECT_EQ(back.failure->description(), "Invalid index.");

  protocol::Answer batch;
  batch.id = 4;
  // The answer to an each read has one entry for each element, and each entry succeeds or fails on
  // its own: here the first element gives A3 and the second a failure.
  const std::vector<protocol::ReadAnswer> elements{{Variant("A3"), std::nullopt, std::nullopt},
                                                   {Variant(), failure, std::nullopt}};
  // One answer of each form in order: a plain value, a failure, and the element answers of an each
  // read.
  batch.answers = std::vector<protocol::ReadAnswer>{{Variant(7), std::nullopt, std::nullopt},
                                                    {Variant(), failure, std::nullopt},
                                                    {Variant(), std::nullopt, elements}};
  back = protocol::parseAnswer(protocol::encodeAnswer(batch, handles), handles);
  EXPECT_EQ(back.id, 4);
  ASSERT_TRUE(back.answers);
  ASSERT_EQ(back.answers->size(), 3u);
  EXPECT_EQ((*back.answers)[0].value, Variant(7));
  EXPECT_FALSE((*back.answers)[0].failure);
  EXPECT_FALSE((*back.answers)[0].elements);
  ASSERT_TRUE((*back.answers)[1].failure);
  EXPECT_EQ((*back.answers)[1].failure->description(), "Invalid index.");
  // Refers into back, so back must not be assigned again while this is in use.
  const auto& each = (*back.answers)[2].elements;
  ASSERT_TRUE(each);
  ASSERT_EQ(each->size(), 2u);
  EXPECT_EQ((*each)[0].value, Variant("A3"));
  ASSERT_TRUE((*each)[1].failure);
  EXPECT_EQ((*each)[1].failure->code(), solidedge::codes::badIndex);
  // Refused in turn: answers that are no list, an entry that is no object, an entry with no
  // content, an each that is no list, and an each nested inside another each.
  for (const char* line :
       {R"({"id": 4, "answers": {}})", R"({"id": 4, "answers": [1]})", R"({"id": 4, "answers": [{}]})",
        R"({"id": 4, "answers": [{"each": 1}]})", R"({"id": 4, "answers": [{"each": [{"each": []}]}]})"})
    EXPECT_THROW(protocol::parseAnswer(line, handles), protocol::ProtocolError) << line;
}

TEST(LineBuffer, SplitsLinesAcrossChunks) {
  protocol::LineBuffer buffer(100);
  // The carriage return belongs to the line end and is not part of the text. The unfinished "sec"
  // stays in the buffer until its newline arrives.
  buffer.append("first\r\nsec");
  EXPECT_EQ(buffer.next()->text, "first");
  EXPECT_FALSE(buffer.next());
  buffer.append("ond\n\nthird\n");
  EXPECT_EQ(buffer.next()->text, "second");
  // An empty line is handed out as an empty text and not skipped.
  EXPECT_EQ(buffer.next()->text, "");
  EXPECT_EQ(buffer.next()->text, "third");
  EXPECT_FALSE(buffer.next());
  EXPECT_FALSE(buffer.hasPartialLine());
}

TEST(LineBuffer, ReportsAnOversizedLineOnceAndDiscardsItUpToItsNewline) {
  protocol::LineBuffer buffer(10);
  // Eight bytes are within the limit of 10 and have no newline yet, so there is nothing to report.
  buffer.append(std::string(8, 'a'));
  EXPECT_FALSE(buffer.next());
  buffer.append(std::string(8, 'a'));  // past the limit without a newline
  auto line = buffer.next();
  ASSERT_TRUE(line);
  // With 16 bytes the line is over the limit and is reported at once, without waiting for its
  // newline, so an endless line need not be collected.
  EXPECT_TRUE(line->oversized);
  buffer.append(std::string(1000, 'a'));
  EXPECT_FALSE(buffer.next()) << "the rest of the long line is dropped silently";
  // The first newline only ends the dropped line; reading starts again with the text after it.
  buffer.append("aaa\nnext\n");
  EXPECT_EQ(buffer.next()->text, "next");

  buffer.append(std::string(20, 'b') + "\nafter\n");  // a long line that arrives whole
  EXPECT_TRUE(buffer.next()->oversized);
  EXPECT_EQ(buffer.next()->text, "after");
}

// A line of exactly the limit was refused when its CR and LF came in different reads.
TEST(LineBuffer, LineOfTheLimitIsKeptWhenItsLineEndIsSplit) {
  protocol::LineBuffer buffer(4);
  // These are five bytes with a limit of 4, but the trailing carriage return may be half of a line
  // end, so no verdict is possible yet.
  buffer.append("abcd\r");
  EXPECT_FALSE(buffer.next());
  buffer.append("\nabcd\r");
  EXPECT_EQ(buffer.next()->text, "abcd");
  // Now an x follows the carriage return, which makes it part of the text: the line is "abcd\rx",
  // six bytes, and over the limit.
  buffer.append("x\n");
  EXPECT_TRUE(buffer.next()->oversized);
  // The newline came in the same chunk as the x, so the long line is reported once and leaves
  // nothing behind.
  EXPECT_FALSE(buffer.next());
  EXPECT_FALSE(buffer.hasPartialLine());
}

}  // namespace
