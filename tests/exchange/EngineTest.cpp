#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ExchangeWorld.h"
#include "edgesim/DraftFile.h"
#include "edgesim/model/SheetSizes.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace ids = solidedge::ids;

const std::string kTemplate = std::string(SORVANE_TEST_DATA) + "/fixtures/standard_template.dft";
const std::string kDraft = std::string(SORVANE_TEST_DATA) + "/fixtures/form_draft_hidden_objects.dft";

// A world with the template and the form-number draft of the case fixtures copied into its folder.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(const std::string& version = "224.00.00.000") : world(version) {
    fs::copy_file(kTemplate, templatePath);
    fs::copy_file(kDraft, draftPath);
    world.engine->setPerFormnummer(true);
  }

  // Passes a map with one default entry, which is enough when sheets are matched by form number.
  // An empty `document` with autoRun false means the active document.
  bool exchange(std::string document, bool autoRun) {
    SheetNameMap map{{}};
    return world.engine->ersetzeHintergrundblaetter(templatePath, map, autoRun, document);
  }

  // The log lines written since the last call.
  std::vector<std::string> newLogLines() {
    // With 3 lines already counted and 5 in the log, the first 3 are dropped, 2 are returned and
    // the count becomes 5. The std::min keeps the end of the erased range inside the vector when
    // the log is shorter than the count.
    auto lines = world.logLines();
    lines.erase(lines.begin(),
                lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_logSeen, lines.size())));
    m_logSeen += lines.size();
    return lines;
  }

  // Must stay declared before the two paths: members are initialised in declaration order, and the
  // paths' initialisers ask this world for its folder.
  ExchangeWorld world;
  std::size_t m_logSeen = 0;
  std::string templatePath = world.folder.file("template.dft");
  std::string draftPath = world.folder.file("draft.dft");
};

// Uses no fixture, since the host gets no instance here. The constructor does not throw; it notes
// the failure, leaves objSeApp as nothing and keeps the error as code and text joined by " / ".
TEST(EngineConstruction, FailsWithTheConnectionsErrorWhenNoApplicationCanBeReached) {
  platform::testing::TestPlatform platform;
  clsSolidEdgeDraft engine(std::make_shared<edgesim::InProcessHost>(), platform.services);
  EXPECT_TRUE(engine.constructionFailed());
  EXPECT_TRUE(engine.objSeApp.isNothing());
  EXPECT_THAT(engine.getError(), ::testing::HasSubstr(" / "));
}

TEST_F(EngineTest, CountsTheOpenDocuments) {
  EXPECT_FALSE(world.engine->constructionFailed());
  EXPECT_EQ(0, world.engine->getDocCount());
  world.open(templatePath);
  world.open(draftPath);
  EXPECT_EQ(2, world.engine->getDocCount());
}

// The draft is opened last and so has the focus when setTemplate() runs on the other document.
TEST_F(EngineTest, TemplateSetUpGivesTheFocusBackToTheDocumentThatHadIt) {
  const solidedge::Variant vorlage = world.open(templatePath);
  world.open(draftPath);
  EXPECT_TRUE(world.engine->setTemplate(vorlage));
  EXPECT_EQ(draftPath, world.instance->activeDocumentName());
  EXPECT_TRUE(world.engine->getNewBlocks(vorlage));
  EXPECT_THAT(world.logLines(), IsEmpty());
}

// getNewBlocks() gives false in two cases: no blocks, as here, which logs nothing and does not
// stop the exchange, and a failed read, which the next test shows being logged.
TEST_F(EngineTest, ATemplateWithoutBlocksLeavesTheDraftsBlocksAlone) {
  const std::string ohneBloecke = world.folder.file("ohne-bloecke.dft");
  fs::copy_file(std::string(SORVANE_TEST_DATA) + "/cases/form_batch_nothing_matches/draft.dft", ohneBloecke);
  const solidedge::Variant vorlage = world.open(ohneBloecke);
  EXPECT_TRUE(world.engine->setTemplate(vorlage));
  EXPECT_FALSE(world.engine->getNewBlocks(vorlage));
  EXPECT_THAT(world.logLines(), IsEmpty());

  SheetNameMap map{{}};
  bool autoRun = true;
  std::string document = draftPath;
  EXPECT_TRUE(world.engine->ersetzeHintergrundblaetter(ohneBloecke, map, autoRun, document));
  EXPECT_THAT(edgesim::showFile(draftPath), ::testing::HasSubstr("logo"));
  EXPECT_THAT(edgesim::showFile(draftPath), ::testing::HasSubstr("STEMPEL"));
}

TEST_F(EngineTest, AFailingBlockNameIsLoggedAndGivesFalse) {
  const solidedge::Variant vorlage = world.open(templatePath);
  world.instance->failOn(
      {"Block", std::to_string(ids::block::Name), 1, 1, solidedge::Failure(-2147467259, "Kein Name")});
  EXPECT_FALSE(world.engine->getNewBlocks(vorlage));
  EXPECT_THAT(world.logLines(), ElementsAre("Fehler: getNewBlocks(): -2147467259 / Kein Name"));
}

TEST_F(EngineTest, MarkingThatFailsStillTakesTheTemplate) {
  const solidedge::Variant vorlage = world.open(templatePath);
  // Two Add calls pass before the refusals begin. setTemplate() still reports success, and the
  // template is still the active document.
  world.instance->failOn({"", "Add", 2, -1, solidedge::Failure(-2147467259, "refused")});
  EXPECT_TRUE(world.engine->setTemplate(vorlage));
  EXPECT_EQ(templatePath, world.instance->activeDocumentName());
}

// The shown code drops the facility bits 0x80040000 when any of them is set.
TEST_F(EngineTest, AnOpenFailureIsLoggedWithTheShownCode) {
  struct Row {
    std::int32_t code;
    std::string shown;
  };
  for (const Row& row : {Row{static_cast<std::int32_t>(0x80040154u), "340"},
                         Row{static_cast<std::int32_t>(0x80070002u), "196610"}, Row{13, "13"}}) {
    world.instance->clearFaults();
    world.instance->failOn(
        {"Documents", std::to_string(ids::documents::Open), 0, 1, solidedge::Failure(row.code, "nicht da")});
    world.logLines();
    EXPECT_FALSE(exchange(draftPath, true));
    const auto lines = world.logLines();
    EXPECT_EQ("Die Datei <dir>/draft.dft kann nicht geöffnet werden: " + row.shown + " / nicht da",
              lines.back());
  }
  EXPECT_THAT(world.instance->documentNames(), IsEmpty());
}

TEST_F(EngineTest, AnActiveDocumentThatIsNoDraftIsReportedInAMessageBoxAndStaysOpen) {
  world.takeTemplate(templatePath);
  std::string part = readFile(draftPath);
  part.replace(part.find("\"type\": 2"), 9, "\"type\": 1");
  const std::string partPath = world.folder.file("teil.par");
  writeFile(partPath, part);
  world.open(partPath);
  EXPECT_FALSE(exchange("", false));
  EXPECT_THAT(world.observer->texts(), ElementsAre("Das aktive Dokument ist keine Zeichnung."));
  EXPECT_EQ(RunObserver::Question::None, world.observer->messages[0].question);
  EXPECT_THAT(world.platform.window->messages(), IsEmpty()) << "the engine shows no message box itself";
  EXPECT_THAT(world.instance->documentNames(), Contains(partPath));
}

// A sheet that should have been replaced and was not, before or after the delete, fails the draft: closed
// unsaved, the failure naming the sheet, layers and objects that were shown for the delete hidden
// again. A refused switch before saving alone still saves and closes the draft.
TEST_F(EngineTest, ABatchFaultDecidesWhetherTheDraftGoesThrough) {
  const solidedge::Failure injected(static_cast<std::int32_t>(0x80004005u), "Injected failure");
  const std::string repOldDataFailed = "Fehler: Fehler in der Methode repOldData(): Injected failure";
  const std::string draftFailed =
      "Fehler: ersetzeHintergrundblaetter(): -2147467259 / Injected failure [A3-Rahmen]";
  struct Row {
    const char* what;
    edgesim::FaultRule fault;
    bool result;
    bool saved;
    std::vector<std::string> logged;
  };
  const Row rows[] = {
      // The first read of the layers is the copy's, which looks at what the select-all picks.
      {"layers",
       {"Sheet", std::to_string(ids::sheet::Layers), 1, 1, injected},
       false,
       false,
       {repOldDataFailed, draftFailed}},
      {"delete command",
       {"Application", std::to_string(ids::application::StartCommand), 1, 1, injected},
       false,
       false,
       {repOldDataFailed, draftFailed}},
      {"paste command",
       {"Application", std::to_string(ids::application::StartCommand), 2, 1, injected},
       false,
       false,
       {repOldDataFailed, draftFailed}},
      {"mark test",
       {"", std::to_string(ids::drawingObject::IsAttributeSetPresent), 0, 1, injected},
       false,
       false,
       {repOldDataFailed, draftFailed}},
      {"switch before saving",
       {"Application", std::to_string(ids::application::Visible), 1, 1, injected},
       true,
       true,
       {"Das Dokument konnte nicht vollständig aktualisiert werden. 278533 Injected failure"}},
  };
  const std::string before = readFile(draftPath);
  world.takeTemplate(templatePath);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    writeFile(draftPath, before);
    world.logLines();
    world.instance->clearFaults();
    world.instance->clearJournal();
    world.instance->failOn(row.fault);
    EXPECT_EQ(row.result, exchange(draftPath, true));
    const auto lines = world.logLines();
    for (const std::string& line : row.logged)
      EXPECT_THAT(lines, Contains(line));
    EXPECT_EQ(!row.saved, before == readFile(draftPath));
    EXPECT_THAT(world.instance->documentNames(), ::testing::Not(Contains(draftPath)));
    std::map<bool, int> switched;  // layer flags written, by value
    for (const auto& entry : world.instance->journal())
      if (entry.object == "Layer" && entry.operation == "put" && entry.member == ids::layer::Show.name &&
          entry.outcome == "ok")
        ++switched[entry.arguments.ends_with("true")];
    EXPECT_EQ(switched[true], switched[false]) << "every layer shown for the delete is hidden again";
    if (std::string(row.what) != "layers") {
      EXPECT_GT(switched[true], 0);
    }
  }
}

// Off by default (the window's runs); asked for, the replaced sheet takes the template sheet's name and its
// working sheet follows. A draft whose working sheets cannot be checked is not saved.
TEST_F(EngineTest, RenamedSheetsKeepTheirWorkingSheetsOrTheDraftIsNotSaved) {
  const std::string before = readFile(draftPath);
  world.takeTemplate(templatePath);
  ASSERT_TRUE(exchange(draftPath, true));
  EXPECT_TRUE(edgesim::loadDraft(draftPath)->findSheet("A3-Rahmen")) << "no rename unless asked for";

  writeFile(draftPath, before);
  world.engine->setRenameSheets(true);
  ASSERT_TRUE(exchange(draftPath, true));
  const auto renamed = edgesim::loadDraft(draftPath);
  EXPECT_FALSE(renamed->findSheet("A3-Rahmen"));
  ASSERT_TRUE(renamed->findSheet("T-A3"));
  EXPECT_EQ(renamed->working.front()->background, "T-A3");
  const DraftOutcome& outcome = world.engine->lastOutcome();
  EXPECT_EQ(outcome.sheets.front().renamedTo, "T-A3");
  EXPECT_THAT(outcome.workingSheets, Contains(WorkingSheet{"Blatt1", "T-A3"}));
  EXPECT_THAT(world.logLines(), Contains("Hintergrundblatt \"A3-Rahmen\" umbenannt in \"T-A3\"."));

  writeFile(draftPath, before);
  world.instance->failOn({"Sheet", "Background"});
  EXPECT_FALSE(exchange(draftPath, true));
  EXPECT_EQ(readFile(draftPath), before);
  EXPECT_TRUE(world.engine->lastOutcome().failed);
  EXPECT_THAT(world.instance->documentNames(), ::testing::Not(Contains(draftPath)));
}

TEST_F(EngineTest, ABatchClosesAFileThatIsNoDraftWithoutSavingIt) {
  world.takeTemplate(templatePath);
  std::string part = readFile(draftPath);
  part.replace(part.find("\"type\": 2"), 9, "\"type\": 1");
  const std::string partPath = world.folder.file("teil.dft");
  writeFile(partPath, part);
  EXPECT_FALSE(exchange(partPath, true));
  EXPECT_THAT(world.logLines(), Contains("Das aktive Dokument ist keine Zeichnung."));
  EXPECT_THAT(world.observer->messages, IsEmpty());
  EXPECT_THAT(world.instance->documentNames(), ElementsAre(templatePath));
  EXPECT_EQ(part, readFile(partPath));
}

// The template is known by its file, not by the spelling of its path: refused and left open, also when
// it is write-protected, whichever side is spelled otherwise. A file whose name differs from the
// template's in letter case only is another file here.
TEST_F(EngineTest, TheTemplateUnderAnySpellingIsRefusedAndStaysOpen) {
  fs::create_directory(world.folder.file("sub"));
  // Wine cannot make links; there the two link rows are left out.
  std::error_code linkError;
  fs::create_directory_symlink(world.folder.path(), world.folder.file("link"), linkError);
  const std::string isTempl = "Das Dokument ist die neue Vorlage selbst und wird übergangen.";
  struct Spelling {
    std::string vorlage;
    std::string dokument;
  };
  std::vector<Spelling> spellings = {
      {templatePath, templatePath},
      {world.folder.path() + sorvane_tests::native("//template.dft"), templatePath},
      {world.folder.path() + sorvane_tests::native("/./template.dft"), templatePath},
      {world.folder.file("sub/../template.dft"), templatePath},
  };
  if (!linkError) {
    spellings.push_back({templatePath, world.folder.file("link/template.dft")});
    spellings.push_back({world.folder.file("link/template.dft"), templatePath});
  }
  const std::string before = readFile(templatePath);
  world.takeTemplate(templatePath);
  for (const bool writeProtected : {false, true}) {
    fs::permissions(templatePath, writeProtected ? fs::perms::owner_read : fs::perms::owner_all);
    for (const auto& spelling : spellings) {
      SCOPED_TRACE(spelling.vorlage + " against " + spelling.dokument);
      SheetNameMap map{{}};
      bool autoRun = true;
      std::string document = spelling.dokument;
      EXPECT_FALSE(world.engine->ersetzeHintergrundblaetter(spelling.vorlage, map, autoRun, document));
      EXPECT_THAT(newLogLines(), Contains(isTempl));
      EXPECT_THAT(world.instance->documentNames(), Contains(templatePath));
    }
  }
  fs::permissions(templatePath, fs::perms::owner_all);
  EXPECT_TRUE(exchange(draftPath, true)) << "drafts after the template still go through";
  EXPECT_EQ(before, readFile(templatePath));

  // A name in other letter case is another file only where the file system tells letter case apart.
  if (platform::pathsIgnoreCase()) return;
  const std::string otherCase = world.folder.file("TEMPLATE.dft");
  fs::copy_file(kDraft, otherCase);
  newLogLines();
  EXPECT_TRUE(exchange(otherCase, true));
  EXPECT_THAT(newLogLines(), ::testing::Not(Contains(isTempl)));
}

// Another program activates another document during the batch: the exchange makes its own document active
// again before each selection and command, and gives the draft up unsaved when that does not hold.
TEST_F(EngineTest, ADocumentActivatedByAnotherProgramNeverTakesTheChanges) {
  const std::string other = world.folder.file("other.dft");
  fs::copy_file(kDraft, other);
  const std::string before = readFile(draftPath);
  world.takeTemplate(templatePath);
  world.open(other);
  const struct {
    int skip;  // window events before the other program steps in
    int times;
  } rows[] = {{0, 1}, {12, 1}, {25, 2}, {0, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.skip);
    writeFile(draftPath, before);
    int skip = row.skip;
    int left = row.times;
    world.observer->onPendingEvents = [&] {
      if (skip-- > 0 || left == 0) return;
      --left;
      world.instance->openDocument(other);
    };
    const bool stays = row.times != -1;
    EXPECT_EQ(stays, exchange(draftPath, true));
    world.observer->onPendingEvents = {};
    EXPECT_EQ(stays, before != readFile(draftPath));
    if (stays) {
      EXPECT_THAT(edgesim::showFile(draftPath), ::testing::HasSubstr("Nur Vorlage sichtbar"));
    }
    EXPECT_THAT(world.instance->documentNames(), ::testing::Not(Contains(draftPath)));
    world.instance->saveDocument(other);
    const auto content = [](const std::string& path) {
      const std::string shown = edgesim::showFile(path);
      return shown.substr(shown.find('\n'));  // without the line naming the file
    };
    EXPECT_EQ(content(kDraft), content(other)) << "the other document is never changed";
  }
}

class FailingClipboard : public platform::Clipboard {
 public:
  std::string read() override { return {}; }
  void write(const std::string&) override {}
  void clear() override { throw platform::ServiceError(5, "Clipboard locked"); }
  std::string readPicture() override { return {}; }
  void writePicture(const std::string&) override {}
  std::uint64_t changeStamp() override { return 0; }
};

// Only formatNumber() throws, so the exchange gets as far as the size mismatch of "Frei-anders",
// whose message needs a formatted number. A std::runtime_error carries no code, and the log shows
// 0.
class ThrowingLocale : public platform::Locale {
 public:
  std::string formatDate(const platform::LocalTime&) override { return {}; }
  std::string formatTime(const platform::LocalTime&) override { return {}; }
  std::string formatNumber(double, std::string_view) override { throw std::runtime_error("no digits"); }
};

// Failures that are no automation failures take the exchange's failure path: logged, the draft closed
// unsaved, and the next draft goes through.
TEST_F(EngineTest, PlatformFailuresAndOtherExceptionsFailTheDraftOnly) {
  const std::string before = readFile(draftPath);
  const auto services = world.platform.services;
  const struct {
    const char* what;
    std::function<void(platform::Services&)> breakIt;
    std::vector<std::string> logged;
  } rows[] = {
      {"clipboard",
       [](platform::Services& s) { s.clipboard = std::make_shared<FailingClipboard>(); },
       {"Fehler: Fehler in der Methode getNewData(): Clipboard locked",
        "Fehler: ersetzeHintergrundblaetter(): 5 / Clipboard locked [A3-Rahmen]"}},
      {"locale",
       [](platform::Services& s) { s.locale = std::make_shared<ThrowingLocale>(); },
       {"Fehler: ersetzeHintergrundblaetter(): 0 / no digits [Frei-anders]"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // After each change of services the world is reconnected and the template taken again before
    // the next exchange; the restoring half below repeats the same steps.
    row.breakIt(world.platform.services);
    world.reconnect();
    world.takeTemplate(templatePath);
    world.logLines();
    EXPECT_FALSE(exchange(draftPath, true));
    const auto lines = world.logLines();
    for (const auto& line : row.logged)
      EXPECT_THAT(lines, Contains(line));
    EXPECT_EQ(before, readFile(draftPath));
    EXPECT_THAT(world.instance->documentNames(), ::testing::Not(Contains(draftPath)));

    world.platform.services = services;
    world.reconnect();
    world.takeTemplate(templatePath);
    EXPECT_TRUE(exchange(draftPath, true));
    // The successful run has changed the draft, so the original is put back for the next row's
    // comparison.
    writeFile(draftPath, before);
  }
}

// A failure before the document line names the draft: its path in a batch, the active document's name in
// an interactive run.
TEST_F(EngineTest, AFailureBeforeTheDocumentLineNamesTheDraft) {
  world.takeTemplate(templatePath);
  for (const bool autoRun : {true, false}) {
    SCOPED_TRACE(autoRun);
    if (!autoRun) world.open(draftPath);
    newLogLines();
    world.instance->failOn({"Application", std::to_string(ids::application::DoIdle), 0, 1,
                            solidedge::Failure(-2147467259, "Busy")});
    EXPECT_FALSE(exchange(autoRun ? draftPath : "", autoRun));
    EXPECT_THAT(newLogLines(),
                ElementsAre("Fehler: ersetzeHintergrundblaetter(): -2147467259 / Busy [<dir>/draft.dft]"));
  }
}

// An inserted sheet takes the template sheet's form number and size: every standard size, and a custom
// size that differs from the draft's first background sheet.
TEST_F(EngineTest, AnInsertedSheetTakesTheTemplateSheetsFormAndSize) {
  struct Wanted {
    std::string name;
    std::int32_t form;
    edgesim::SheetSize size;
  };
  std::vector<Wanted> wanted{{"T-Frei", ids::sheetSetup::CustomSize, {0.297, 0.210}}};
  for (const auto& standard : edgesim::standardSheetSizes)
    wanted.push_back({std::string("T-") + standard.name, standard.form, standard.size});
  std::string sheets;
  SheetNameMap map;
  for (const Wanted& sheet : wanted) {
    sheets +=
        std::string(sheets.empty() ? "" : ",") + R"({"name": ")" + sheet.name + R"(", "form": )" +
        std::to_string(sheet.form) + R"(, "width": )" + std::to_string(sheet.size.width) + R"(, "height": )" +
        std::to_string(sheet.size.height) +
        R"(, "layers": [{"name": "Default", "show": true}], "objects": [{"kind": "TextBox", "text": ")" +
        sheet.name + R"(", "visible": true, "layer": "Default", "geometry": [0, 0]}]})";
    map.push_back({"", sheet.name});
  }
  writeFile(templatePath, R"({"edgesim": 2, "type": 2, "units": "mm", "properties": [], "blocks": [],
    "sections": {"working": [], "background": [)" +
                              sheets + R"(]}})");
  world.takeTemplate(templatePath);
  world.engine->setPerFormnummer(false);
  bool autoRun = true;
  std::string document = draftPath;
  EXPECT_TRUE(world.engine->ersetzeHintergrundblaetter(templatePath, map, autoRun, document));

  const auto draft = edgesim::loadDraft(draftPath);
  for (const Wanted& sheet : wanted) {
    SCOPED_TRACE(sheet.name);
    const auto inserted = draft->findSheet(sheet.name);
    ASSERT_NE(nullptr, inserted);
    EXPECT_EQ(sheet.form, inserted->form);
    EXPECT_DOUBLE_EQ(sheet.size.width, inserted->width);
    EXPECT_DOUBLE_EQ(sheet.size.height, inserted->height);
  }
}

// Lengths of a size mismatch are written with "0.000" in the user's locale.
class CommaLocale : public platform::Locale {
 public:
  std::string formatDate(const platform::LocalTime&) override { return {}; }
  std::string formatTime(const platform::LocalTime&) override { return {}; }
  std::string formatNumber(double value, std::string_view pattern) override {
    // 0.3 becomes "0.300000", is cut to "0.300" and turned into "0,300". This works for values
    // from 0 to below 10, where the point is the second character.
    std::string text = std::to_string(value).substr(0, 5);
    text[1] = ',';
    // A different pattern adds a question mark, so the expected log line also proves which pattern
    // the engine asked for.
    return text + (pattern == "0.000" ? "" : "?");
  }
};

TEST_F(EngineTest, WritesASizeMismatchInTheUsersLocale) {
  world.platform.services.locale = std::make_shared<CommaLocale>();
  world.reconnect();
  world.takeTemplate(templatePath);
  EXPECT_TRUE(exchange(draftPath, true));
  EXPECT_THAT(
      world.logLines(),
      Contains("Hintergrundblatt \"Frei-anders\": kein Vorlagenblatt gleicher Größe (Formnummer -2 Format: "
               "0,300 x 0,200)."));
}

// Every select-all and every command is followed by a pause of 0.1 s, in which the user's pending events
// run: five for each replaced sheet.
TEST_F(EngineTest, PausesAfterEachSelectionAndCommand) {
  world.takeTemplate(templatePath);
  EXPECT_TRUE(world.platform.clock->sleeps().empty());
  EXPECT_TRUE(exchange(draftPath, true));
  EXPECT_EQ(std::vector<std::int32_t>(10, 100), world.platform.clock->sleeps());
  EXPECT_EQ(10, world.observer->pendingEventRuns);
  EXPECT_EQ(-1, world.observer->toDo) << "a batch document leaves the progress to the run";
}

std::vector<std::string> commands(const edgesim::Instance& instance) {
  std::vector<std::string> result;
  for (const auto& entry : instance.journal())
    if (entry.object == "Application" && entry.member == ids::application::StartCommand.name)
      result.push_back(entry.arguments);
  return result;
}

bool activatesSheetOfSection(const edgesim::Instance& instance, const std::string& section) {
  const auto& journal = instance.journal();
  for (std::size_t i = 0; i + 3 < journal.size(); ++i) {
    if (journal[i].object == "Sections" && journal[i].member == section &&
        journal[i + 1].member == ids::section::Sheets.name && journal[i + 2].member == ids::Item.name &&
        journal[i + 3].object == "Sheet" && journal[i + 3].member == ids::sheet::Activate.name)
      return true;
  }
  return false;
}

// Adds only the parameter interface, because EngineTest already derives from ::testing::Test and
// TestWithParam would bring that base in a second time.
class VersionRule : public EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used this
  // early.
  VersionRule() : EngineTest(GetParam()) {}
};

TEST_P(VersionRule, ChoosesTheViewStepsByTheMajorVersion) {
  const bool below16 = std::string(GetParam()).substr(0, 2) == "15";
  world.takeTemplate(templatePath);
  const auto setUp = commands(*world.instance);
  const std::string working = ids::sections::WorkingSection.name;
  const std::string background = ids::sections::BackgroundSection.name;
  const std::string backgroundView = std::to_string(ids::commands::BackgroundView);
  const std::string workingView = std::to_string(ids::commands::WorkingView);
  EXPECT_EQ(!below16, activatesSheetOfSection(*world.instance, background));
  world.instance->clearJournal();
  EXPECT_TRUE(exchange(draftPath, true));
  const auto run = commands(*world.instance);
  if (below16) {
    EXPECT_THAT(setUp, ElementsAre(backgroundView));
    EXPECT_THAT(run, Contains(backgroundView));
    EXPECT_EQ(workingView, run.back());
    EXPECT_FALSE(activatesSheetOfSection(*world.instance, working));
  } else {
    EXPECT_THAT(setUp, IsEmpty());
    EXPECT_THAT(run, ::testing::Not(Contains(workingView)));
    EXPECT_EQ(backgroundView, run.back());
    EXPECT_TRUE(activatesSheetOfSection(*world.instance, working));
    EXPECT_TRUE(activatesSheetOfSection(*world.instance, background));
  }
}

// One version on each side of the limit, so both branches of the test run.
INSTANTIATE_TEST_SUITE_P(Versions, VersionRule, ::testing::Values("15.00.00.000", "224.00.00.000"));

}  // namespace
