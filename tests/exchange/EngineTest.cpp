#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ExchangeWorld.h"
#include "exchange/globals.h"

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kTemplate = std::string(SORVANE_TEST_DATA) + "/cases/form_batch/template.dft";
const std::string kDraft = std::string(SORVANE_TEST_DATA) + "/cases/form_batch/draft.dft";

// A world with the template and draft of the form-number cases copied into its folder.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(const std::string& version = "224.00.00.000") : world(version) {
    fs::copy_file(kTemplate, templatePath);
    fs::copy_file(kDraft, draftPath);
    globals::bPerFormnummer = true;
  }

  bool exchange(std::string document, bool autoRun) {
    SheetNameMap map{{}};
    return world.engine->ersetzeHintergrundblaetter(templatePath, map, autoRun, document);
  }

  ExchangeWorld world;
  std::string templatePath = world.folder.file("template.dft");
  std::string draftPath = world.folder.file("draft.dft");
};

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

TEST_F(EngineTest, TemplateSetUpGivesTheFocusBackToTheDocumentThatHadIt) {
  const solidedge::Variant vorlage = world.open(templatePath);
  world.open(draftPath);
  EXPECT_TRUE(world.engine->setTemplate(vorlage));
  EXPECT_EQ(draftPath, world.instance->activeDocumentName());
  EXPECT_TRUE(world.engine->getNewBlocks(vorlage));
  EXPECT_THAT(world.logLines(), IsEmpty());
}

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
  world.instance->failOn({"Block", "104", 1, 1, solidedge::Failure(-2147467259, "Kein Name")});
  EXPECT_FALSE(world.engine->getNewBlocks(vorlage));
  EXPECT_THAT(world.logLines(), ElementsAre("Fehler: getNewBlocks(): -2147467259 / Kein Name"));
}

TEST_F(EngineTest, MarkingThatFailsStillTakesTheTemplate) {
  const solidedge::Variant vorlage = world.open(templatePath);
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
    world.instance->failOn({"Documents", "6", 0, 1, solidedge::Failure(row.code, "nicht da")});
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

// Before the delete a refused step leaves the sheet's content: logged, and the rest of the draft is still
// exchanged and saved. After the delete the draft is closed unsaved. A refused switch before saving alone
// still saves and closes the draft.
TEST_F(EngineTest, ABatchFaultDecidesWhetherTheDraftGoesThrough) {
  const solidedge::Failure injected(static_cast<std::int32_t>(0x80004005u), "Injected failure");
  const std::string repOldDataFailed = "Fehler: Fehler in der Methode repOldData(): Injected failure";
  struct Row {
    const char* what;
    edgesim::FaultRule fault;
    bool result;
    bool saved;
    bool keepsOldA3;  // the refused sheet keeps its content while the others are replaced
    std::vector<std::string> logged;
  };
  const Row rows[] = {
      {"layers",
       {"Sheet", "16384", 0, 1, injected},
       true,
       true,
       true,
       {repOldDataFailed, "Hintergrundblatt \"A3-Rahmen\" ersetzt durch \"T-A3\"."}},
      {"delete command",
       {"Application", "79", 1, 1, injected},
       true,
       true,
       true,
       {repOldDataFailed, "Hintergrundblatt \"A3-Rahmen\" ersetzt durch \"T-A3\"."}},
      {"mark test",
       {"", "65532", 0, 1, injected},
       false,
       false,
       false,
       {repOldDataFailed, "Fehler: ersetzeHintergrundblaetter(): -2147467259 / Injected failure"}},
      {"switch before saving",
       {"Application", "59", 1, 1, injected},
       true,
       true,
       false,
       {"Das Dokument konnte nicht vollständig aktualisiert werden. 278533 Injected failure"}},
  };
  const std::string before = readFile(draftPath);
  world.takeTemplate(templatePath);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    writeFile(draftPath, before);
    world.logLines();
    world.instance->clearFaults();
    world.instance->failOn(row.fault);
    EXPECT_EQ(row.result, exchange(draftPath, true));
    const auto lines = world.logLines();
    for (const std::string& line : row.logged)
      EXPECT_THAT(lines, Contains(line));
    EXPECT_EQ(!row.saved, before == readFile(draftPath));
    if (row.keepsOldA3) {
      EXPECT_THAT(edgesim::showFile(draftPath), ::testing::HasSubstr("alter A3-Text"));
      EXPECT_THAT(edgesim::showFile(draftPath), ::testing::HasSubstr("Freies Format"));
    }
    EXPECT_THAT(world.instance->documentNames(), ::testing::Not(Contains(draftPath)));
  }
}

// Lengths of a size mismatch are written with "0.000" in the user's locale.
class CommaLocale : public platform::Locale {
 public:
  std::string formatDate(const platform::LocalTime&) override { return {}; }
  std::string formatTime(const platform::LocalTime&) override { return {}; }
  std::string formatNumber(double value, std::string_view pattern) override {
    std::string text = std::to_string(value).substr(0, 5);
    text[1] = ',';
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
    if (entry.object == "Application" && entry.member == "79") result.push_back(entry.arguments);
  return result;
}

bool activatesSheetOfSection(const edgesim::Instance& instance, const std::string& section) {
  const auto& journal = instance.journal();
  for (std::size_t i = 0; i + 3 < journal.size(); ++i) {
    if (journal[i].object == "Sections" && journal[i].member == section && journal[i + 1].member == "104" &&
        journal[i + 3].object == "Sheet" && journal[i + 3].member == "115")
      return true;
  }
  return false;
}

class VersionRule : public EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  VersionRule() : EngineTest(GetParam()) {}
};

TEST_P(VersionRule, ChoosesTheViewStepsByTheMajorVersion) {
  const bool below16 = std::string(GetParam()).substr(0, 2) == "15";
  world.takeTemplate(templatePath);
  const auto setUp = commands(*world.instance);
  EXPECT_EQ(!below16, activatesSheetOfSection(*world.instance, "114"));
  world.instance->clearJournal();
  EXPECT_TRUE(exchange(draftPath, true));
  const auto run = commands(*world.instance);
  if (below16) {
    EXPECT_THAT(setUp, ElementsAre("10211"));
    EXPECT_THAT(run, Contains("10211"));
    EXPECT_EQ("10212", run.back());
    EXPECT_FALSE(activatesSheetOfSection(*world.instance, "113"));
  } else {
    EXPECT_THAT(setUp, IsEmpty());
    EXPECT_THAT(run, ::testing::Not(Contains("10212")));
    EXPECT_EQ("10211", run.back());
    EXPECT_TRUE(activatesSheetOfSection(*world.instance, "113"));
    EXPECT_TRUE(activatesSheetOfSection(*world.instance, "114"));
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionRule, ::testing::Values("15.00.00.000", "224.00.00.000"));

}  // namespace
