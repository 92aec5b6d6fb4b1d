#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "batch/BatchOptions.h"
#include "batch/reports/ProgressDisplay.h"
#include "batch/reports/TerminalText.h"
#include "platform/Factory.h"
#include "run/report/CsvReport.h"
#include "run/report/HtmlReport.h"
#include "run/report/JsonReport.h"
#include "tests/common/TempFolder.h"

namespace {

using Action = SheetOutcome::Action;

// One sheet for each action, one deleted block and one of two properties copied, so each count in
// a report comes out as 1. Only path, status and message vary.
DraftRecord record(const std::string& path, DraftStatus status, std::string message = {}) {
  DraftRecord draft;
  draft.path = path;
  draft.status = status;
  draft.message = std::move(message);
  draft.seconds = 1.25;
  draft.sheets = {{"A3-alt", Action::Replaced, "Rahmen A3", "form number 8"},
                  {"Frei", Action::Unmatched, "", "no template sheet of form number 3"},
                  {"Rahmen A0", Action::Inserted, "Rahmen A0", "map row 9:  | Rahmen A0"}};
  draft.blocksDeleted = {"Logo"};
  draft.properties = {{"Projekt", true}, {"Kunde", false}};
  return draft;
}

// RFC 4180 rows back into fields.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  // Begins with one row holding one empty field, so there is always a field to append to.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      // Inside quotes a doubled quote stands for one character. The look ahead must come before
      // the test for a closing quote, or `""` would end the field.
      if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        rows.back().back() += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas and line breaks inside quotes are text and start neither a field nor a row.
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      // Only the pair CR LF ends a row; the line feed is passed over here. A lone carriage return
      // falls through to the last branch and is kept as text.
      ++at;
      rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  // The line end after the last row has opened one more row with a single empty field, which is no
  // data.
  if (rows.back().size() == 1 && rows.back().front().empty()) rows.pop_back();
  return rows;
}

class Reports : public ::testing::Test {
 protected:
  sorvane_tests::TempFolder folder{"sorvane-report"};
};

TEST_F(Reports, CsvRowsAreWrittenAsTheyComeAndParseBack) {
  const std::string file = folder.path() + "/r.csv";
  CsvReport report(file);
  // Holds a comma, quotes, a line feed and a letter outside ASCII, so the path survives only if
  // the field is quoted and its quotes are doubled.
  const std::string awkward = "/Zeichnungen/Plan, \"neu\"\nÄ.dft";
  report.add(record(awkward, DraftStatus::Changed));
  // Written through before the run ends: a crash after this row leaves it.
  auto rows = parseCsv(sorvane_tests::readFile(file));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"path", "status", "replaced", "inserted", "unmatched", "blocks_deleted",
                                      "properties_copied", "code", "message", "seconds"}));
  // The three sheet counts, the block and the copied property are 1 each, the code is 0, the
  // message is empty, and 1.25 seconds are written with three decimals.
  EXPECT_EQ(rows[1],
            (std::vector<std::string>{awkward, "changed", "1", "1", "1", "1", "1", "0", "", "1.250"}));
  DraftRecord failed =
      record("/b.dft", DraftStatus::Failed, "ersetzeHintergrundblaetter(): -2147024891 / Access");
  // The code has a column of its own and must keep its sign; the message repeats the number as
  // part of its text.
  failed.code = -2147024891;
  report.add(failed);
  report.finish({});
  rows = parseCsv(sorvane_tests::readFile(file));
  // Header and two drafts: `finish` adds no summary row to a CSV file.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2][1], "failed");
  EXPECT_EQ(rows[2][7], "-2147024891");
  EXPECT_EQ(rows[2][8], failed.message);
}

TEST_F(Reports, JsonIsValidAfterEveryDraftAndEndsWithTheSummary) {
  const std::string file = folder.path() + "/r.json";
  JsonReport report(file, RunSummary{true, false, {}, {}});
  EXPECT_TRUE(nlohmann::json::parse(sorvane_tests::readFile(file))["drafts"].empty());
  const std::vector<DraftStatus> statuses = {DraftStatus::Planned, DraftStatus::Skipped,
                                             DraftStatus::Planned};
  for (std::size_t index = 0; index < statuses.size(); ++index) {
    report.add(record("/d" + std::to_string(index) + ".dft", statuses[index], "x"));
    const auto json = nlohmann::json::parse(sorvane_tests::readFile(file));
    ASSERT_EQ(json["drafts"].size(), index + 1);
    EXPECT_FALSE(json["summary"]["complete"]);
    EXPECT_EQ(json["summary"]["drafts"], index + 1);
  }
  report.finish(RunSummary{true, true, {"Fortfahren? -> OK"}, {"2 files left out"}});
  const auto json = nlohmann::json::parse(sorvane_tests::readFile(file));
  const auto& draft = json["drafts"][0];
  EXPECT_EQ(draft["path"], "/d0.dft");
  EXPECT_EQ(draft["status"], "planned");
  EXPECT_EQ(draft["replaced"], 1);
  EXPECT_EQ(draft["blocks_deleted"], 1);
  EXPECT_EQ(draft["properties_copied"], 1);
  EXPECT_EQ(draft["sheets"][2], (nlohmann::json{{"name", "Rahmen A0"},
                                                {"action", "inserted"},
                                                {"template_sheet", "Rahmen A0"},
                                                {"reason", "map row 9:  | Rahmen A0"}}));
  EXPECT_EQ(draft["properties"][1]["action"], "passed_over");
  const auto& summary = json["summary"];
  EXPECT_TRUE(summary["complete"]);
  EXPECT_TRUE(summary["dry_run"]);
  EXPECT_EQ(summary["planned"], 2);
  EXPECT_EQ(summary["skipped"], 1);
  EXPECT_EQ(summary["questions"][0], "Fortfahren? -> OK");
  EXPECT_EQ(summary["notes"], nlohmann::json::array({"2 files left out"}));
}

// The report's text is that of nlohmann's dump(2) of each draft and of the summary, between the drafts'
// list and the end: tools that compare reports compare their bytes. Texts that need escapes, non-ASCII
// texts and bytes that are no UTF-8 (a lone byte, a sequence cut short by another character or by the
// end) among them.
TEST_F(Reports, JsonTextIsLaidOutAsDumpLaysOutItsValues) {
  const std::vector<std::string> texts = {"",
                                          "/Zeichnungen/Welle 1.dft",
                                          "Plan \"neu\" \\ C:\\Z\n\r\t\b\f\x01\x1f"
                                          "\x7f",
                                          "Gr\xc3\xb6\xc3\x9f"
                                          "e \xe2\x82\xac \xf0\x9f\x93\x90",
                                          "Gr\xf6\xdf"
                                          "e",
                                          "\xe2\x82"
                                          "A \xed\xa0\x80 \xc0\xaf \xc3"};
  const std::string file = folder.path() + "/r.json";
  const RunSummary start{true, false, {"Fortfahren? -> " + texts[2]}, {texts[4]}};
  JsonReport report(file, start);
  std::vector<nlohmann::json> drafts;
  // The summary as the file has it: its values are checked above, its layout here.
  const auto expected = [&] {
    std::string text = "{\n\"drafts\": [";
    for (const nlohmann::json& draft : drafts)
      text += (&draft == &drafts.front() ? "\n" : ",\n") + draft.dump(2);
    return text +
           "\n],\n\"summary\": " + nlohmann::json::parse(sorvane_tests::readFile(file))["summary"].dump(2) +
           "\n}\n";
  };
  EXPECT_EQ(sorvane_tests::readFile(file), expected());
  double seconds = 0.000123456789;
  for (const std::string& text : texts) {
    DraftRecord draft = record(text, DraftStatus::Planned, text);
    draft.code = -2147024891;
    draft.seconds = seconds *= 37.7;
    draft.sheets[0].name = text;
    draft.sheets[0].renamedTo = text + "1";
    draft.sheets[1].nameKept = text;
    draft.blocksDeleted.push_back(text);
    draft.properties.push_back({text, true});
    draft.pictureProblems = {text};
    report.add(draft);
    drafts.push_back(nlohmann::json::parse(sorvane_tests::readFile(file))["drafts"].back());
    const std::string replaced =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    EXPECT_EQ(drafts.back()["path"], nlohmann::json::parse(replaced));
    EXPECT_EQ(sorvane_tests::readFile(file), expected()) << text;
  }
  const RunSummary end{true, true, {"Weiter?\n -> " + texts[5]}, {texts[3], texts[2]}};
  report.finish(end);
  EXPECT_EQ(sorvane_tests::readFile(file), expected());
}

TEST_F(Reports, JsonKeepsNamesThatAreNotUtf8) {
  const std::string file = folder.path() + "/r.json";
  JsonReport report(file, {});
  // These bytes are not valid UTF-8, which the JSON library refuses by default when writing. The
  // literal is split because the "e" would otherwise be read as a further hex digit of the escape.
  // The test asks only that the draft stays in a readable file.
  report.add(
      record("/Zeichnungen/Gr\xf6\xdf"
             "e.dft",
             DraftStatus::Changed));
  report.finish({});
  EXPECT_EQ(nlohmann::json::parse(sorvane_tests::readFile(file))["drafts"].size(), 1u);
}

// The page's pictures folder as its script has it.
std::string picturesLink(const std::string& page) {
  const std::string text = sorvane_tests::readFile(page);
  const std::string head = "SUMMARY = ";
  const std::size_t at = text.rfind(head);
  if (at == std::string::npos) return "(no summary)";
  return nlohmann::json::parse(
      text.substr(at + head.size(), text.find(";\n", at) - at - head.size()))["pictures"];
}

TEST_F(Reports, HtmlPageLinksThePicturesFolderEscapedAndRelativeToItselfOrByFileUrl) {
  const std::string page = folder.path() + "/r.html";
  struct Case {
    std::string pictures;
    std::string link;
  };
  std::vector<Case> cases{{folder.path(), "./"},
                          {folder.path() + "/Bilder \xc3\x84 \xce\xa9", "Bilder%20%C3%84%20%CE%A9/"},
                          {folder.path() + "/../a#b%/", "../a%23b%25/"}};
  // Where no relative path leads from the page to the pictures.
  if (platform::pathRules().drives) {
    cases.push_back({"Q:\\Bilder \xc3\x9f\\", "file:///Q:/Bilder%20%C3%9F/"});
    cases.push_back({"\\\\server\\share\\Bilder", "file://server/share/Bilder/"});
  }
  for (const Case& test : cases) {
    SCOPED_TRACE(test.pictures);
    RunSummary start;
    start.picturesFolder = test.pictures;
    { HtmlReport report(page, start); }
    EXPECT_EQ(picturesLink(page), test.link);
  }
}

TEST(Progress, TerminalRedrawsOneLineWithRateAndTimeLeft) {
  std::ostringstream out;
  // The display gets its time from this variable through the lambda, so the test decides how much
  // time passes.
  auto now = std::chrono::steady_clock::time_point{};
  ProgressDisplay progress(out, ProgressDisplay::Mode::Terminal, [&] { return now; });
  progress.start(4);
  progress.draftStarted("/a.dft");
  now += std::chrono::seconds(2);
  progress.draftDone(record("/a.dft", DraftStatus::Changed));
  progress.draftStarted("/b.dft");
  progress.finish();
  const std::string text = out.str();
  // The first line feed is also the last character: every redraw before it uses a carriage return.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line, ended once";
  // One draft in 2 seconds is 0.5 per second; the three left take 3 × 2 = 6 seconds. The escape
  // sequence at the end clears what a longer text drawn earlier would leave on the line.
  EXPECT_NE(text.find("\r[1/4] 0.5/s, 0:06 left  /b.dft\x1b[K"), std::string::npos) << text;
}

// A name with ESC and BEL would set the terminal's title and clear its screen: every way to the
// terminal shows control characters, C1 controls and bytes that are not UTF-8 as escapes.
TEST(Progress, ControlCharactersOfNamesAndMessagesAreShownEscaped) {
  const std::string name =
      "/Z/\x1b]0;owned\x07\x1b[2J\xc2\x9b"
      "6n\x7fGr\xc3\xb6\xdf"
      "e\\a\tb.dft";
  const std::string shown = "/Z/\\x1b]0;owned\\x07\\x1b[2J\\u009b6n\\x7fGr\xc3\xb6\\xdfe\\a\\x09b.dft";
  EXPECT_EQ(terminalText(name), shown);

  std::ostringstream lines;
  ProgressDisplay plain(lines, ProgressDisplay::Mode::Lines);
  plain.start(1);
  plain.draftDone(record(name, DraftStatus::Failed, "cannot open " + name));
  plain.note("no such file: " + name + "\r\nsecond line");
  EXPECT_EQ(lines.str(), "[1/1] failed " + shown + ": cannot open " + shown +
                             "\nSorvaneBatch: no such file: " + shown + "\nsecond line\n");

  std::ostringstream terminal;
  ProgressDisplay redrawn(terminal, ProgressDisplay::Mode::Terminal);
  redrawn.start(1);
  redrawn.draftStarted(name);
  EXPECT_EQ(terminal.str(), "\r[0/1]  " + shown + "\x1b[K");

  const CommandLine usage = readCommandLine({"--report", name});
  EXPECT_EQ(usage.exitStatus, 2);
  EXPECT_NE(usage.errors.find(shown), std::string::npos) << usage.errors;
  EXPECT_EQ(usage.errors.find('\x1b'), std::string::npos) << usage.errors;
}

TEST(Progress, PlainLinePerDraftOffTerminalAndNothingWhenQuiet) {
  std::ostringstream lines;
  ProgressDisplay plain(lines, ProgressDisplay::Mode::Lines);
  plain.start(2);
  plain.draftStarted("/a.dft");
  plain.draftDone(record("/a.dft", DraftStatus::Skipped, "write-protected"));
  // The start of a draft prints nothing in this mode; the line comes when it is done, with the
  // message after the colon.
  EXPECT_EQ(lines.str(), "[1/2] skipped /a.dft: write-protected\n");

  std::ostringstream quiet;
  ProgressDisplay none(quiet, ProgressDisplay::Mode::Quiet);
  none.start(1);
  none.draftStarted("/a.dft");
  none.draftDone(record("/a.dft", DraftStatus::Changed));
  none.finish();
  EXPECT_EQ(quiet.str(), "");
  // 3725 = 3600 + 2 × 60 + 5, with minutes and seconds padded to two digits once there are hours.
  EXPECT_EQ(durationText(3725), "1:02:05");
}

}  // namespace
