#include "run/DocumentProcessing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RunFixture.h"
#include "edgesim/InProcessHost.h"
#include "edgesim/Instance.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "solidedge/SolidEdgeGlobals.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "solidedge/clsSolidEdge.h"
#include "support/clsSystem3.h"
#include "tests/run/TestDrafts.h"

namespace {

using sorvane_tests::writeFile;

// The processing against EdgeSim in process, with a template whose A3 holds "new frame" and drafts whose
// A3 holds "old frame".
class Processing : public RunFixture {
 protected:
  Processing() {
    edgesim::Options options;
    options.clipboard = platform.clipboard;
    edgeSim = std::make_shared<edgesim::Instance>(options);
    const auto host = std::make_shared<edgesim::InProcessHost>(edgeSim);
    engine = std::make_unique<clsSolidEdgeDraft>(host, platform.services);
    engine->setNls(texts);
    engine->setSystem(std::make_shared<clsSystem3>(platform.services));
    engine->setObserver(observer);
    connection = std::make_unique<clsSolidEdge>(host, platform.services);
    run.sVorlagenDatei = root + native("/Vorlage.dft");
    writeFile(run.sVorlagenDatei, draftJson({{"A3", 31, "new frame"}}));
    engine->setPerFormnummer(true);
    engine->setSeHauptversion(globals::lSeHauptversion);
  }

  std::string draft(const std::string& name,
                    const std::vector<TestSheet>& sheets = {{"A3", 31, "old frame"}}) {
    const std::string path = root + native("/") + name;
    writeFile(path, draftJson(sheets));
    return path;
  }
  bool process(const std::vector<std::string>& documents) {
    PathList list;
    for (const std::string& document : documents)
      list.add(document, document);
    DocumentProcessing processing(*engine, *connection, *texts, *observer);
    return processing.verarbeiteDokumente(run, list, map);
  }
  // Drafts start with "old frame", so finding "new frame" means the template's text has reached
  // the draft.
  bool exchanged(const std::string& path) {
    return edgesim::showFile(path).find("new frame") != std::string::npos;
  }
  bool logged(const std::string& line) {
    const auto lines = logLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::shared_ptr<edgesim::Instance> edgeSim;
  std::unique_ptr<clsSolidEdgeDraft> engine;
  std::unique_ptr<clsSolidEdge> connection;
  DocumentProcessing::Run run;
  SheetNameMap map{{}};
};

TEST_F(Processing, ABatchCountsEveryFileAndGoesOnPastOneThatFails) {
  run.bAutoRun = true;
  const std::string a = draft("a.dft");
  const std::string b = root + native("/b.dft");
  // This file cannot be opened, but it still counts: done reaches 3, and c.dft after it is
  // exchanged.
  writeFile(b, "not an EdgeSim file");
  const std::string c = draft("c.dft");
  observer->status = "earlier";

  EXPECT_TRUE(process({a, b, c}));
  EXPECT_TRUE(exchanged(a));
  EXPECT_TRUE(exchanged(c));
  EXPECT_EQ(observer->progressStarts, 1);
  EXPECT_EQ(observer->toDo, 3);
  EXPECT_EQ(observer->done, 3);
  EXPECT_EQ(observer->status, "");
  EXPECT_TRUE(edgeSim->documentNames().empty()) << "the template is closed";
}

TEST_F(Processing, AnInteractiveDraftThatFailsEndsTheRunFalse) {
  const std::string plan = draft("Plan.dft");
  edgeSim->openDocument(plan);
  // Activating a sheet is made to fail, so the run has begun, with one progress start, before the
  // draft breaks.
  edgeSim->failOn({"Sheet",
                   std::to_string(solidedge::ids::sheet::Activate),
                   2,
                   -1,
                   {solidedge::codes::fail, "Sheet refused"}});
  EXPECT_FALSE(process({""}));
  EXPECT_EQ(observer->progressStarts, 1);
  EXPECT_EQ(observer->done, 0) << "the engine counts the sheets of an interactive draft, not the run";
  EXPECT_TRUE(edgeSim->documentNames().empty()) << "the failed draft and the template are closed";
}

TEST_F(Processing, NewNamesThatTheTemplateLacksAreClearedAndNoneLeftEndsTheRun) {
  engine->setPerFormnummer(false);
  const std::string plan = draft("Plan.dft");
  edgeSim->openDocument(plan);
  map = {{"A3", "Fehlt"}, {"", "Auch nicht"}};
  EXPECT_FALSE(process({""}));
  EXPECT_EQ(map[0].newName, "");
  EXPECT_EQ(map[1].newName, "");
  EXPECT_EQ(observer->status, nls("modMain.noSheetsMatch"));
  EXPECT_TRUE(logged("modMain.noSheetsMatch"));
  EXPECT_EQ(observer->progressStarts, 0) << "no document was touched";
  EXPECT_EQ(edgeSim->documentNames(), std::vector<std::string>{plan});
}

TEST_F(Processing, DuplicateFormNumbersAskWhetherToGoOn) {
  // A and B share form number 4, which raises the question. C and D share 0, yet one message is
  // expected in all. The logged line names the later sheet first: B, then A.
  writeFile(run.sVorlagenDatei, draftJson({{"A", 4, "new frame"}, {"B", 4}, {"C", 0}, {"D", 0}}));
  for (const auto answer : {RunObserver::Answer::No, RunObserver::Answer::Yes}) {
    run.bAutoRun = true;
    // Written anew in each pass, so that the Yes pass starts from "old frame" as well.
    const std::string a = draft("a.dft", {{"A3", 4, "old frame"}});
    observer->messages.clear();
    observer->answers = {answer};
    EXPECT_EQ(process({a}), answer == RunObserver::Answer::Yes);
    ASSERT_EQ(observer->messages.size(), 1u);
    EXPECT_EQ(observer->messages[0].text, nls("modmain.DupFormsTerm"));
    EXPECT_EQ(observer->messages[0].question, RunObserver::Question::YesNo);
    EXPECT_EQ(observer->messages[0].defaultAnswer, RunObserver::Answer::No);
    EXPECT_EQ(exchanged(a), answer == RunObserver::Answer::Yes);
    EXPECT_TRUE(logged(nls("modMain.DupForms", {"4", "B", "A"})));
  }
}

TEST_F(Processing, CustomPropertyOptionsAreLoggedBeforeTheChecks) {
  run.bAutoRun = true;
  run.bCpyCust = true;
  for (const bool replace : {true, false}) {
    run.bRepCust = replace;
    EXPECT_TRUE(process({draft("a.dft")}));
    const auto lines = logLines();
    // Searching from the end finds the latest pass. On a reverse iterator, copy - 1 is the line
    // written after the match.
    const auto copy = std::find(lines.rbegin(), lines.rend(), "modMain.copyCustom");
    ASSERT_NE(copy, lines.rend());
    EXPECT_EQ(*(copy - 1), replace ? "modMain.replCustom" : "modMain.skipCustom");
  }
}

TEST_F(Processing, ATemplateThatCannotBeOpenedEndsTheRunAndSaysWhy) {
  std::string part = draftJson({{"A3"}});
  // The replaced text is nine characters long. The changed file opens but is refused as no draft,
  // a case in which the connection has no error to report.
  part.replace(part.find(R"("type": 2)"), 9, R"("type": 1)");
  for (const std::string& content : {std::string("not an EdgeSim file"), part}) {
    writeFile(run.sVorlagenDatei, content);
    for (const bool batch : {true, false}) {
      run.bAutoRun = batch;
      const std::string plan = draft("Plan.dft");
      if (!batch) edgeSim->openDocument(plan);
      EXPECT_FALSE(process({batch ? plan : ""}));
      const std::string reason = connection->getError();
      const std::string expected = content == part ? nls("modMain.TemplNoDraft", {run.sVorlagenDatei})
                                                   : nls("modMain.noOpenTempl", {run.sVorlagenDatei, reason});
      EXPECT_NE(reason.empty(), content != part) << "code and description of the failed open";
      const auto lines = logLines();
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), expected);
      EXPECT_EQ(observer->status, expected);
      EXPECT_EQ(observer->progressStarts, 0) << "no document was touched";
      EXPECT_FALSE(exchanged(plan));
      // The run leaves the interactive draft open, so the test closes it before it expects EdgeSim
      // to hold no documents.
      if (!batch) edgeSim->closeDocument(plan);
      EXPECT_TRUE(edgeSim->documentNames().empty());
    }
  }
}

TEST_F(Processing, AnUnexpectedFailureIsLoggedAndTheTemplateClosed) {
  run.bAutoRun = true;
  engine->setPerFormnummer(false);
  map = {{"A3", "A3"}};
  edgeSim->failOn({"Section",
                   std::to_string(solidedge::ids::section::Sheets),
                   0,
                   -1,
                   {solidedge::codes::fail, "Sheets broken"}});
  EXPECT_FALSE(process({draft("a.dft")}));
  EXPECT_EQ(
      logLines().back(),
      nls("modMain.RunErr", {"clsSolidEdgeDraft", std::to_string(solidedge::codes::fail), "Sheets broken"}));
  EXPECT_TRUE(edgeSim->documentNames().empty());
}

}  // namespace
