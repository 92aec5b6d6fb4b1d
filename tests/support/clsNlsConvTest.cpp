/*
 * Checks how clsNlsConv finds texts by key and expands the escapes and inserts in them. The
 * default file Properties.txt must exist before the object is made, because the constructor
 * reports its absence; setLang can then switch to a file in the folder NLS. A lookup answers with
 * a text and a result code, 0 for found and -1 for a placeholder. Expansion depends on the section
 * name being spelled "Inserts".
 */
#include "support/clsNlsConv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Factory.h"
#include "tests/common/CaseText.h"
#include "tests/common/TempFolder.h"

using sorvane_tests::TempFolder;

namespace {

// A configuration folder with a default text file of the given [Inserts] lines.
class NlsFixture : public ::testing::Test {
 protected:
  // Writes the default file first and makes the object after it, as the constructor already looks
  // for the file. A second call in the same test replaces the file.
  std::unique_ptr<clsNlsConv> make(const std::string& insertLines) {
    folder.write("Properties.txt", "[Inserts]\n" + insertLines);
    return std::make_unique<clsNlsConv>(folder.path(), services);
  }
  // The text of one value with the given inserts.
  std::string expand(const std::string& value, const SubData& inserts = {}) {
    // The value becomes one line of the file under the key k, so it must not contain a real line
    // break; escapes stand for those.
    auto nls = make("k=" + value + "\n");
    // Starts at a value that no lookup returns, so the 0 checked below must come from the call.
    std::int32_t rc = 99;
    std::string result = nls->getString("k", rc, inserts, "Inserts");
    EXPECT_EQ(rc, 0);
    return result;
  }

  TempFolder folder;
  platform::Services services = platform::createServices("SorvaneTest");
};

}  // namespace

// One raw value as it stands in the file, the inserts counted from 0, and the text expected after
// expansion.
struct ExpansionCase {
  const char* value;
  std::vector<std::string> inserts;
  const char* expected;
};

// Names each case in the test list by the text it expands.
void PrintTo(const ExpansionCase& c, std::ostream* out) {
  *out << sorvane_tests::caseText(c.value);
}

// NlsFixture already brings the gtest base class, so just the parameter interface is added to it.
class NlsExpansion : public NlsFixture, public ::testing::WithParamInterface<ExpansionCase> {};

TEST_P(NlsExpansion, ExpandsEscapesAndInserts) {
  const ExpansionCase& c = GetParam();
  EXPECT_EQ(expand(c.value, c.inserts), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, NlsExpansion,
    ::testing::Values(ExpansionCase{R"(a\\b)", {""}, "a\\b"}, ExpansionCase{R"(a\nb)", {""}, "a\r\nb"},
                      ExpansionCase{R"(a\sb)", {""}, "a b"}, ExpansionCase{R"(a\tb)", {""}, "a\tb"},
                      ExpansionCase{R"(a\xb)", {""}, "axb"}, ExpansionCase{R"(a\)", {""}, "a"},
                      ExpansionCase{R"(\N)", {""}, "N"}, ExpansionCase{R"(a\\nb)", {""}, "a\\nb"},
                      ExpansionCase{R"(plain (0) text)", {"x"}, "plain (0) text"},
                      ExpansionCase{R"(Datei \(0) fehlt\nEnde)", {"a.dft"}, "Datei a.dft fehlt\r\nEnde"},
                      ExpansionCase{R"(\(0)\n)", {"C:\\Daten\\"}, "C:\\Daten\\n"},
                      ExpansionCase{R"(\(1) und \(0))", {"a", "b"}, "b und a"},
                      ExpansionCase{R"(\(1))", {"a"}, "?(1)?"}, ExpansionCase{R"(\(x))", {"a"}, "(?x?)"},
                      ExpansionCase{R"(\(-1))", {"a"}, "(?-1?)"}, ExpansionCase{R"(\())", {"a"}, "(?)"},
                      ExpansionCase{R"(end\()", {"a"}, "end("}, ExpansionCase{R"(\(0)", {"a"}, "a"},
                      ExpansionCase{R"(\(0)rest)", {"a"}, "arest"},
                      ExpansionCase{R"(\(1.5))", {"a", "b"}, "(?1.5?)"},
                      ExpansionCase{R"(\(0)\(0)\(0))", {"\r\n"}, "\r\n\r\n\r\n"}));

TEST_F(NlsFixture, MissingKeysAndErrMarkerGivePlaceholders) {
  auto nls = make("modMain.noSE=*Err*\nmodMain.DupFormsTerm=Weiter?\nraw=a\\nb\n");
  std::int32_t rc = 0;
  // The value *Err* in the file counts as a missing key, so it gives the same placeholder and code
  // as a key that is not there at all.
  EXPECT_EQ(nls->getString("modMain.noSE", rc, {}, "Inserts"), "? modMain.noSE ?  ");
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(nls->getString("nowhere", rc, {}, "Inserts"), "? nowhere ?  ");
  EXPECT_EQ(rc, -1);
  // The key is asked for as modmain but written as modMain: keys are found without regard to case.
  EXPECT_EQ(nls->getString("modmain.DupFormsTerm", rc, {}, "Inserts"), "Weiter?");
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(nls->getString("raw", rc, {}, "inserts"), "a\\nb") << "another section name keeps the raw text";
  EXPECT_EQ(nls->text("raw"), "a\r\nb");
}

TEST_F(NlsFixture, MissingDefaultFileGivesTheStartUpError) {
  // Made directly and not through make, so there is no Properties.txt. The constructor does not
  // throw; it keeps the message for getErr, and lookups go on giving placeholders.
  clsNlsConv nls(folder.path(), services);
  EXPECT_EQ(nls.getErr(), "Die Standard Datei:  " + folder.path() + sorvane_tests::native("/Properties.txt") +
                              "  ist nicht vorhanden!");
  std::int32_t rc = 0;
  EXPECT_EQ(nls.getString("FormSV.Title", rc), "? FormSV.Title ?  ");
  EXPECT_EQ(rc, -1);
}

TEST_F(NlsFixture, SetLangSwitchesOnlyToAnExistingSafeFile) {
  auto nls = make("FormSV.Title=Deutsch\n");
  EXPECT_EQ(nls->getErr(), "");
  folder.write("NLS/en_US.txt", "[Inserts]\nFormSV.Title=English\n");
  // This file lies exactly where "../en_US" leads from NLS. Without it the text would stay German
  // merely because no file was found, and the test would not show that the code is refused.
  folder.write("en_US.txt", "[Inserts]\nFormSV.Title=Outside\n");

  // A language without a file leaves the current texts in place.
  nls->setLang("fr_FR");
  EXPECT_EQ(nls->text("FormSV.Title"), "Deutsch");
  nls->setLang("../en_US");
  EXPECT_EQ(nls->text("FormSV.Title"), "Deutsch") << "a code never leaves NLS/";
  nls->setLang("en_US");
  EXPECT_EQ(nls->text("FormSV.Title"), "English");
}

TEST_F(NlsFixture, LanguageFileWithMissingKeysGivesPlaceholders) {
  auto nls = make("FormSV.Title=Deutsch\nFormSV.capPath=Pfad\n");
  // A language file replaces the default texts as a whole, so it has to carry every key the
  // program asks for.
  folder.write("NLS/xx_XX.txt", "[Inserts]\nFormSV.Title=Only this\n");
  nls->setLang("xx_XX");
  EXPECT_EQ(nls->text("FormSV.Title"), "Only this");
  EXPECT_EQ(nls->text("FormSV.capPath"), "? FormSV.capPath ?  ") << "no fallback to the default file";
}

TEST_F(NlsFixture, BadFilesNeverCrash) {
  // The length 16 is given because the text holds a NUL, where a plain literal would end: 10
  // characters for the section line, then k=a, the NUL, b and the line end.
  const std::vector<std::string> contents = {"",
                                             "no section at all\n",
                                             "[Inserts\nk=v\n",
                                             "[Inserts]\n=\n==\nk\n",
                                             std::string("[Inserts]\nk=a\0b\n", 16),
                                             "[Inserts]\nk=\xff\xfe\\(0)\n",
                                             std::string(10000, '\\'),
                                             "[Inserts]\nk=" + std::string(9000, 'x') + "\n"};
  for (const std::string& content : contents) {
    folder.write("Properties.txt", content);
    clsNlsConv nls(folder.path(), services);
    std::int32_t rc = 0;
    const std::string result = nls.getString("k", rc, {"i"});
    // Whatever the file holds, a lookup may end in two ways: a text with code 0, or the
    // placeholder for k.
    EXPECT_TRUE(rc == 0 || result == "? k ?  ");
    if (content.find(std::string(9000, 'x')) != std::string::npos) {
      EXPECT_EQ(result.size(), 4089U) << "a value is cut to 4089 characters";
    }
  }
}
