#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFiles.h"
#include "edgesim/InProcessHost.h"
#include "edgesim/Instance.h"
#include "platform/Factory.h"
#include "platform/FileSystem.h"
#include "platform/ServiceError.h"
#include "platform/testing/TestPlatform.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "solidedge/clsSolidEdge.h"
#include "tests/common/Failures.h"
#include "tests/common/UnusedFileSystem.h"

using solidedge::Args;
using solidedge::Failure;
using solidedge::Member;
using solidedge::Variant;
using sorvane_tests::failureCode;
namespace ids = solidedge::ids;

namespace {

// Counts only calls that succeeded. The member must match exactly as the journal writes it: a name
// such as "Save", or a number as text, such as "6" for opening a document.
bool called(const edgesim::Instance& instance, const std::string& member) {
  const auto& journal = instance.journal();
  return std::any_of(journal.begin(), journal.end(), [&](const edgesim::JournalEntry& entry) {
    return entry.member == member && entry.outcome == "ok";
  });
}

// A documents collection of fixed full names whose documents log their Save and Close by their first
// position; a closed document leaves the collection, so later positions move down. Open logs the name,
// appends a document of that name and makes it the active one.
class ScriptedApplication : public solidedge::Object {
 public:
  explicit ScriptedApplication(const std::vector<std::string>& fullNames) {
    for (const std::string& fullName : fullNames)
      m_collection->add(fullName);
  }
  std::vector<std::string>& log() { return *m_log; }
  std::vector<int> openPositions() const {
    std::vector<int> positions;
    for (const auto& document : *m_documents)
      positions.push_back(document->position);
    return positions;
  }
  void setActiveType(std::int32_t type) { m_activeType = type; }
  // The position counts from 1 and is looked up in the current list, so this must be called before
  // any document closes.
  void failSaveAt(int position) { (*m_documents)[static_cast<std::size_t>(position - 1)]->failSave = true; }

  Variant get(const Member& member, Args& args) override { return call(member, args); }
  void put(const Member&, const Variant&, Args&) override {}
  Variant call(const Member& member, Args&) override {
    if (member.is(ids::application::ActiveDocument))
      return m_documents->empty() ? Variant() : Variant(solidedge::ObjectRef(m_documents->back()));
    if (member.is(ids::application::Documents)) return Variant(m_collection);
    if (member.is(ids::application::Version)) return Variant("1.00");
    if (member.is(ids::application::ActiveDocumentType)) return m_activeType;
    return {};
  }
  std::vector<Variant> items() override { return {}; }

 private:
  struct Document;
  using Documents = std::vector<std::shared_ptr<Document>>;
  using Log = std::shared_ptr<std::vector<std::string>>;
  struct Document : solidedge::Object {
    Document(std::string name, int at, Log to, std::weak_ptr<Documents> in)
        : fullName(std::move(name)), position(at), log(std::move(to)), owner(std::move(in)) {}
    Variant get(const Member& member, Args& args) override { return call(member, args); }
    void put(const Member&, const Variant&, Args&) override {}
    Variant call(const Member& member, Args&) override {
      if (member.is("FullName")) return fullName;
      if (member.is("Type")) return ids::documentType::Draft;
      if (member.is("Save") && failSave) throw Failure(-2147024891, "Access is denied");
      log->push_back(member.name() + " " + std::to_string(position));
      if (member.is("Close")) {
        if (auto documents = owner.lock())
          std::erase_if(*documents, [this](const auto& d) { return d.get() == this; });
      }
      return {};
    }
    std::vector<Variant> items() override { return {}; }
    std::string fullName;
    int position;
    Log log;
    std::weak_ptr<Documents> owner;
    bool failSave = false;
  };
  struct Collection : solidedge::Object {
    Collection(std::shared_ptr<Documents> of, Log to) : documents(std::move(of)), log(std::move(to)) {}
    Variant add(const std::string& fullName) {
      documents->push_back(
          std::make_shared<Document>(fullName, static_cast<int>(documents->size() + 1), log, documents));
      return Variant(solidedge::ObjectRef(documents->back()));
    }
    Variant get(const Member& member, Args& args) override { return call(member, args); }
    void put(const Member&, const Variant&, Args&) override {}
    Variant call(const Member& member, Args& args) override {
      if (member.is(ids::documents::Count)) return static_cast<std::int32_t>(documents->size());
      if (member.is(ids::documents::Open)) {
        log->push_back("Open " + args.at(0).asText());
        return add(args.at(0).asText());
      }
      auto index = static_cast<std::size_t>(args.at(0).asInt() - 1);
      if (!member.is(ids::DefaultMember) || index >= documents->size())
        throw Failure(solidedge::codes::badIndex, "Invalid index");
      return Variant(solidedge::ObjectRef((*documents)[index]));
    }
    std::vector<Variant> items() override { return {}; }
    std::shared_ptr<Documents> documents;
    Log log;
  };

  std::int32_t m_activeType = ids::documentType::Draft;
  Log m_log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<Documents> m_documents = std::make_shared<Documents>();
  std::shared_ptr<Collection> m_collection = std::make_shared<Collection>(m_documents, m_log);
};

class ScriptedHost : public solidedge::Host {
 public:
  explicit ScriptedHost(std::shared_ptr<ScriptedApplication> application)
      : m_application(std::move(application)) {}
  // Attaching and starting give the same application whatever is asked for, so connecting through
  // this host succeeds every time.
  solidedge::ObjectRef attach(std::string_view) override { return m_application; }
  solidedge::ObjectRef start(std::string_view) override { return m_application; }

 private:
  std::shared_ptr<ScriptedApplication> m_application;
};

// A file system whose drives M and N are the network share \\srv\daten; only the drives are asked for.
class NetworkDrives : public sorvane_tests::UnusedFileSystem {
 public:
  // M and N point to the same share, so M:\d\a.dft and N:\d\a.dft both become \\srv\daten\d\a.dft.
  // C has no share.
  std::vector<platform::Drive> drives() override { return {{"C", 2, ""}, {"M", 3, share}, {"N", 3, share}}; }

  static constexpr const char* share = "\\\\srv\\daten";
};

// A connection to the scripted application whose file names know the network drives.
class NetworkNameTest : public testing::Test {
 protected:
  // Can be called repeatedly in one test; each call brings a new application with its own log and
  // a new connection.
  void connect(const std::vector<std::string>& fullNames) {
    application = std::make_shared<ScriptedApplication>(fullNames);
    // Works on a copy, so only this connection sees the network drives and the platform's own
    // services stay as they are.
    platform::Services services = platform.services;
    services.files = std::make_shared<NetworkDrives>();
    objSolidEdge = std::make_unique<clsSolidEdge>(std::make_shared<ScriptedHost>(application), services);
  }

  platform::testing::TestPlatform platform;
  std::shared_ptr<ScriptedApplication> application;
  std::unique_ptr<clsSolidEdge> objSolidEdge;
};

class DocumentAccessTest : public testing::Test {
 protected:
  std::string write(const std::string& name, std::int32_t type) { return writeDocument(folder, name, type); }
  std::string fullName(const Variant& document) { return document.get("FullName").asText(); }

  sorvane_tests::TempFolder folder;
  platform::testing::TestPlatform platform;
  // Declared before the connection, whose host takes this instance. Assigning another instance
  // later does not redirect that connection.
  std::shared_ptr<edgesim::Instance> running = std::make_shared<edgesim::Instance>();
  clsSolidEdge objSolidEdge{std::make_shared<edgesim::InProcessHost>(running), platform.services};
};

// An application that cannot be reached at all.
class UnreachableTest : public testing::Test {
 protected:
  platform::testing::TestPlatform platform;
  clsSolidEdge objSolidEdge{std::make_shared<edgesim::InProcessHost>(), platform.services};
};

}  // namespace

TEST_F(DocumentAccessTest, FindsAnOpenDraftWithoutOpeningItAgain) {
  std::string sDraft = write("a.dft", 2);
  std::string sOther = write("b.dft", 2);
  running->openDocument(sDraft);
  running->openDocument(sOther);
  objSolidEdge.liefereSolidEdgeApplication();
  running->clearJournal();

  Variant document = objSolidEdge.liefereSolidEdgeDraftDokument(sDraft);
  EXPECT_EQ(fullName(document), sDraft);
  EXPECT_FALSE(called(*running, ids::documents::Open.name));
  EXPECT_EQ(running->activeDocumentName(), sOther);
  EXPECT_EQ(objSolidEdge.getError(), "");
}

// Full names are compared with regard to letter case, so "A.dft" does not match the open "a.dft"
// and becomes a second document.
TEST_F(DocumentAccessTest, NameInOtherLetterCaseIsOpenedAnew) {
  std::string sLower = write("a.dft", 2);
  std::string sUpper = write("A.dft", 2);
  running->openDocument(sLower);

  Variant document = objSolidEdge.liefereSolidEdgeDraftDokument(sUpper);
  EXPECT_EQ(fullName(document), sUpper);
  EXPECT_EQ(running->documentNames(), (std::vector<std::string>{sLower, sUpper}));
}

TEST_F(DocumentAccessTest, DraftRequestForAnotherKindOpensAndClosesItAgain) {
  std::string sAssembly = write("a.asm", 3);
  std::string sKept = write("k.dft", 2);
  running->openDocument(sKept);

  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeDraftDokument(sAssembly).isNothing());
  EXPECT_TRUE(called(*running, ids::documents::Open.name));
  EXPECT_EQ(running->documentNames(), std::vector<std::string>{sKept});
  EXPECT_EQ(objSolidEdge.getError(), "");
}

TEST_F(DocumentAccessTest, AssemblyAndPartRequests) {
  struct Case {
    std::int32_t fileType;
    bool askForPart;
    bool found;
  };
  // The type codes here are 1 for a part, 2 for a draft and 3 for an assembly. Unlike a draft
  // request, these two leave a document of the wrong type open.
  const Case cases[] = {
      {3, false, true}, {1, true, true}, {2, false, false}, {2, true, false}, {3, true, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // All files share the ending ".doc", so the outcome can depend only on the type of the
    // document and not on its name.
    std::string sFile = write("f" + std::to_string(n++) + ".doc", c.fileType);
    Variant document = c.askForPart ? objSolidEdge.liefereSolidEdgePartDokument(sFile)
                                    : objSolidEdge.liefereSolidEdgeAssemblyDokument(sFile);
    if (c.found) {
      EXPECT_EQ(fullName(document), sFile);
      EXPECT_EQ(document.get("Type").asInt(), c.fileType);
    } else {
      EXPECT_TRUE(document.isNothing());
    }
    auto names = running->documentNames();
    EXPECT_NE(std::find(names.begin(), names.end(), sFile), names.end()) << "the document stays open";
    EXPECT_EQ(objSolidEdge.getError(), "");
  }
}

TEST_F(DocumentAccessTest, OpenDocumentOfTheWantedTypeIsFoundAndOfAnotherIsNot) {
  std::string sPart = write("p.par", 1);
  running->openDocument(sPart);
  EXPECT_EQ(fullName(objSolidEdge.liefereSolidEdgePartDokument(sPart)), sPart);
  // The file is open under exactly this name, but a part does not answer a request for an
  // assembly.
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeAssemblyDokument(sPart).isNothing());
}

TEST_F(DocumentAccessTest, DraftThatCannotBeOpenedGivesNoneAndTheFailure) {
  std::string sMissing = folder.path() + "/missing.dft";
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeDraftDokument(sMissing).isNothing());
  EXPECT_NE(objSolidEdge.getError(), "");
  EXPECT_TRUE(running->documentNames().empty());

  std::string sDraft = write("a.dft", 2);
  EXPECT_EQ(fullName(objSolidEdge.liefereSolidEdgeDraftDokument(sDraft)), sDraft);
  EXPECT_EQ(objSolidEdge.getError(), "") << "each operation starts with a clear failure text";
}

TEST_F(DocumentAccessTest, FailedMemberStopsTheSearchAndIsRecorded) {
  std::string sDraft = write("a.dft", 2);
  running->openDocument(sDraft);
  running->failOn({"", "FullName", 0, -1, Failure(-2147467259, "Unspecified error")});
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeDraftDokument(sDraft).isNothing());
  EXPECT_EQ(objSolidEdge.getError(), "-2147467259 / Unspecified error");
  EXPECT_FALSE(called(*running, ids::documents::Open.name));
}

TEST_F(DocumentAccessTest, SaveAndCloseTheOpenDocumentsOfAFile) {
  std::string sDraft = write("a.dft", 2);
  std::string sOther = write("b.dft", 2);
  running->openDocument(sDraft);
  running->openDocument(sOther);

  EXPECT_TRUE(objSolidEdge.speichereSolidEdgeDokument(sDraft));
  EXPECT_TRUE(called(*running, "Save"));
  // Removes the successful save above, so the next check speaks only for the file that is not
  // open.
  running->clearJournal();
  EXPECT_FALSE(objSolidEdge.speichereSolidEdgeDokument(folder.path() + "/none.dft"));
  EXPECT_FALSE(called(*running, "Save"));

  EXPECT_FALSE(objSolidEdge.schlieseSolidEdgeDokument(folder.path() + "/none.dft"));
  // Only the document with this name is closed; the other one remains and no failure text is left.
  EXPECT_TRUE(objSolidEdge.schlieseSolidEdgeDokument(sDraft));
  EXPECT_EQ(running->documentNames(), std::vector<std::string>{sOther});
  EXPECT_EQ(objSolidEdge.getError(), "");
}

TEST_F(DocumentAccessTest, SaveOfAReadOnlyFileFails) {
  std::string sDraft = write("a.dft", 2);
  running->openDocument(sDraft);
  // The document is open and will be found, so the failure comes from the save itself, once the
  // file has lost its write permission.
  std::filesystem::permissions(sDraft,
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_FALSE(objSolidEdge.speichereSolidEdgeDokument(sDraft));
  EXPECT_NE(objSolidEdge.getError(), "");
}

TEST_F(DocumentAccessTest, OpenDocumentOpensTheNameAsGivenWithAlertsAndWindowOff) {
  std::string sDraft = write("a.dft", 2);
  EXPECT_TRUE(objSolidEdge.oeffneDokument(sDraft));
  EXPECT_EQ(running->activeDocumentName(), sDraft);
  // Alerts and the window are still off after the call has returned.
  EXPECT_FALSE(running->displayAlerts());
  EXPECT_FALSE(running->visible());

  EXPECT_FALSE(objSolidEdge.oeffneDokument(folder.path() + "/missing.dft"));
  EXPECT_NE(objSolidEdge.getError(), "");
}

TEST_F(DocumentAccessTest, CloseDocumentClosesTheActiveOneWhateverTheName) {
  std::string sFirst = write("a.dft", 2);
  std::string sActive = write("b.dft", 2);
  running->openDocument(sFirst);
  running->openDocument(sActive);

  // The result is false although the active document b.dft was closed, so only getError() tells
  // the outcomes apart: empty here, set below where no document is active.
  EXPECT_FALSE(objSolidEdge.schliesseDokument(sFirst));
  EXPECT_EQ(running->documentNames(), std::vector<std::string>{sFirst});
  EXPECT_EQ(objSolidEdge.getError(), "");

  running->closeDocument(sFirst);
  EXPECT_FALSE(objSolidEdge.schliesseDokument(""));
  EXPECT_NE(objSolidEdge.getError(), "") << "no active document";
}

TEST_F(DocumentAccessTest, DocumentTypeOfTheActiveDocument) {
  // Having no active document counts as an empty answer and not as a failure.
  EXPECT_EQ(objSolidEdge.ermittleDokumentTyp(), "");
  EXPECT_EQ(objSolidEdge.getError(), "");

  const std::map<std::int32_t, std::string> cases = {
      {1, "PAR"}, {2, "SED"}, {3, "ASM"}, {4, "SES"}, {6, "PSM"}};
  for (const auto& [type, expected] : cases) {
    SCOPED_TRACE(type);
    // Each newly opened document becomes the active one, so those left open from earlier rounds do
    // not affect the answer.
    running->openDocument(write("t" + std::to_string(type), type));
    EXPECT_EQ(objSolidEdge.ermittleDokumentTyp(), expected);
    EXPECT_EQ(objSolidEdge.getError(), "");
  }
}

TEST_F(DocumentAccessTest, OldFileVersionComparesEachComponentOnItsOwn) {
  edgesim::Options options;
  // The cases below are measured against 19.05. A connection of its own is needed because the
  // fixture's is tied to the earlier instance.
  options.versionText = "19.05.00.000";
  running = std::make_shared<edgesim::Instance>(options);
  clsSolidEdge objConnection(std::make_shared<edgesim::InProcessHost>(running), platform.services);
  struct Case {
    const char* lastSaved;
    std::int32_t precision;
    bool older;
  };
  // `precision` says how many leading components are compared, and one smaller component is enough
  // for "older". "20.00" at 2 is older because 00 is below 05, although 20 is above 19; "20.10" is
  // not. With 0 or -1 nothing is compared, so even "18.00" is not older. An empty version is older
  // at the precision tried here.
  const Case cases[] = {
      {"", 3, true},        {"18.00", 1, true},     {"19.00", 1, false},    {"19.00", 2, true},
      {"20.00", 2, true},   {"20.10", 2, false},    {"19.05.00", 3, false}, {"18.00", 0, false},
      {"18.00", -1, false}, {"19.05.01", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lastSaved) + " / " + std::to_string(c.precision));
    EXPECT_EQ(objConnection.alteDateiVersion(c.lastSaved, c.precision), c.older);
  }
}

// At precision 2, "224" has no second component, which gives the index failure, and the "x" in
// "224.x" is no number, which gives the type failure. Both reach the caller as exceptions.
TEST_F(DocumentAccessTest, OldFileVersionPassesItsFailuresOn) {
  EXPECT_EQ(failureCode([&] { objSolidEdge.alteDateiVersion("224", 2); }), solidedge::codes::badIndex);
  EXPECT_EQ(failureCode([&] { objSolidEdge.alteDateiVersion("224.x", 2); }), solidedge::codes::typeMismatch);
}

TEST_F(UnreachableTest, OperationsGiveTheirEmptyResultAndTheConnectionFailure) {
  std::string sConnection;
  objSolidEdge.liefereSolidEdgeApplication();
  // Serves as the reference: the operations in the first group must report this same connection
  // failure.
  sConnection = objSolidEdge.getError();
  ASSERT_NE(sConnection, "");

  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeDraftDokument("/x/a.dft").isNothing());
  EXPECT_EQ(objSolidEdge.getError(), sConnection);
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgeAssemblyDokument("/x/a.asm").isNothing());
  EXPECT_EQ(objSolidEdge.getError(), sConnection);
  EXPECT_TRUE(objSolidEdge.liefereSolidEdgePartDokument("/x/a.par").isNothing());
  EXPECT_EQ(objSolidEdge.getError(), sConnection);
  EXPECT_FALSE(objSolidEdge.schlieseSolidEdgeDokument("/x/a.dft"));
  EXPECT_EQ(objSolidEdge.getError(), sConnection);
  EXPECT_FALSE(objSolidEdge.oeffneDokument("/x/a.dft"));
  EXPECT_EQ(objSolidEdge.getError(), sConnection);
  EXPECT_EQ(objSolidEdge.ermittleDokumentTyp(), "");
  EXPECT_EQ(objSolidEdge.getError(), sConnection);

  // Saving and closing the active document end with the object-not-set failure instead of the one
  // from connecting.
  const std::string objectNotSet = "91 / Object variable or With block variable not set";
  EXPECT_FALSE(objSolidEdge.speichereSolidEdgeDokument("/x/a.dft"));
  EXPECT_EQ(objSolidEdge.getError(), objectNotSet);
  EXPECT_FALSE(objSolidEdge.schliesseDokument("/x/a.dft"));
  EXPECT_EQ(objSolidEdge.getError(), objectNotSet);
}

TEST_F(UnreachableTest, OldFileVersionWithoutSavedVersionMakesNoContact) {
  int starts = 0;
  clsSolidEdge objConnection(
      std::make_shared<edgesim::InProcessHost>(nullptr,
                                               [&]() -> std::shared_ptr<edgesim::Instance> {
                                                 // Counts the attempts to start, which shows whether
                                                 // the application was contacted at all.
                                                 ++starts;
                                                 throw Failure(-1, "no start");
                                               }),
      platform.services);
  // An empty saved version is answered before any connection is tried.
  EXPECT_TRUE(objConnection.alteDateiVersion("", 2));
  EXPECT_EQ(starts, 0);
  // The caller sees the object-not-set failure and not the -1 thrown by the start.
  EXPECT_EQ(failureCode([&] { objConnection.alteDateiVersion("18.00", 1); }), solidedge::codes::objectNotSet);
  EXPECT_EQ(starts, 1);
}

// A full name as the platform writes one: "/d/<name>", or "C:\\d\\<name>" where there are drives.
std::string draftPath(const std::string& name) {
  // The operations throw for a bare name such as "x", so scripted documents need full paths in the
  // form of the current platform.
  const platform::PathRules& rules = platform::pathRules();
  return std::string(rules.drives ? "C:" : "") + rules.separator + "d" + rules.separator + name;
}

TEST(DocumentOrderTest, CloseVisitsThePositionsDownwards) {
  auto application = std::make_shared<ScriptedApplication>(std::vector<std::string>{
      draftPath("x.dft"), draftPath("a.dft"), draftPath("y.dft"), draftPath("a.dft"), draftPath("z.dft")});
  platform::testing::TestPlatform platform;
  clsSolidEdge objSolidEdge(std::make_shared<ScriptedHost>(application), platform.services);

  EXPECT_TRUE(objSolidEdge.schlieseSolidEdgeDokument(draftPath("a.dft")));
  EXPECT_EQ(application->log(), (std::vector<std::string>{"Close 4", "Close 2"}));
  EXPECT_EQ(application->openPositions(), (std::vector<int>{1, 3, 5}));
}

TEST(DocumentOrderTest, SaveReportsWhatWasSavedBeforeAFailure) {
  auto application = std::make_shared<ScriptedApplication>(std::vector<std::string>{
      draftPath("x.dft"), draftPath("a.dft"), draftPath("y.dft"), draftPath("a.dft"), draftPath("z.dft")});
  // Position 4 is visited first and saved, then 2 fails. The result is true because something was
  // saved, so true does not rule out a failure text.
  application->failSaveAt(2);
  platform::testing::TestPlatform platform;
  clsSolidEdge objSolidEdge(std::make_shared<ScriptedHost>(application), platform.services);

  EXPECT_TRUE(objSolidEdge.speichereSolidEdgeDokument(draftPath("a.dft")));
  EXPECT_EQ(application->log(), std::vector<std::string>{"Save 4"});
  EXPECT_EQ(objSolidEdge.getError(), "-2147024891 / Access is denied");
}

// The failure to convert the name leaves as an exception instead of going to getError(). The empty
// journal shows that the conversion comes before any contact with the application.
TEST_F(DocumentAccessTest, FileNameThatHasNoNetworkFormPassesTheFailureOn) {
  EXPECT_THROW(objSolidEdge.liefereSolidEdgeDraftDokument("x"), platform::ServiceError);
  EXPECT_THROW(objSolidEdge.liefereSolidEdgeAssemblyDokument("x"), platform::ServiceError);
  EXPECT_THROW(objSolidEdge.liefereSolidEdgePartDokument("x"), platform::ServiceError);
  EXPECT_THROW(objSolidEdge.speichereSolidEdgeDokument("x"), platform::ServiceError);
  EXPECT_THROW(objSolidEdge.schlieseSolidEdgeDokument("x"), platform::ServiceError);
  EXPECT_TRUE(running->journal().empty());
}

TEST(DocumentOrderTest, DocumentTypeOfAnUnknownKindIsEmpty) {
  auto application = std::make_shared<ScriptedApplication>(std::vector<std::string>{draftPath("a.xyz")});
  application->setActiveType(5);
  platform::testing::TestPlatform platform;
  clsSolidEdge objSolidEdge(std::make_shared<ScriptedHost>(application), platform.services);
  EXPECT_EQ(objSolidEdge.ermittleDokumentTyp(), "");
  application->setActiveType(ids::documentType::SheetMetal);
  EXPECT_EQ(objSolidEdge.ermittleDokumentTyp(), "SES");
}

TEST_F(NetworkNameTest, OpenDocumentIsFoundUnderItsDriveLetterOrItsNetworkPath) {
  // Positions 1 and 3 are the same file, once under its drive letter and once under its network
  // path; position 2 is another file on that share.
  connect({"M:\\d\\a.dft", "\\\\srv\\daten\\d\\b.dft", "\\\\srv\\daten\\d\\a.dft"});
  // Calling Save on the result logs which document was found: the search stops at the first match,
  // position 1.
  objSolidEdge->liefereSolidEdgeDraftDokument("\\\\srv\\daten\\d\\a.dft").call("Save");
  // N:\d\b.dft becomes \\srv\daten\d\b.dft, which matches position 2 although that was opened
  // without a drive letter.
  objSolidEdge->liefereSolidEdgeDraftDokument("N:\\d\\b.dft").call("Save");
  EXPECT_EQ(application->log(), (std::vector<std::string>{"Save 1", "Save 2"})) << "nothing opened";

  application->log().clear();
  EXPECT_TRUE(objSolidEdge->speichereSolidEdgeDokument("M:\\d\\a.dft"));
  // Saving covers every open document of the file, from the highest position down.
  EXPECT_EQ(application->log(), (std::vector<std::string>{"Save 3", "Save 1"}));
  EXPECT_EQ(objSolidEdge->getError(), "");
}

TEST_F(NetworkNameTest, FileThatIsNotOpenIsOpenedUnderItsNetworkName) {
  struct Case {
    std::int32_t type;
    std::vector<std::string> log;
  };
  const std::string opened = "Open \\\\srv\\daten\\d\\f.x";
  const Case cases[] = {
      {ids::documentType::Draft, {opened, "Save 1"}},
      {ids::documentType::Assembly, {opened, "Save 1"}},
      {ids::documentType::Part,
       {opened, opened, "Save 2"}},  // a part is opened a second time; that second document is the result
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    connect({});
    application->setActiveType(c.type);
    Variant document =
        c.type == ids::documentType::Draft      ? objSolidEdge->liefereSolidEdgeDraftDokument("M:\\d\\f.x")
        : c.type == ids::documentType::Assembly ? objSolidEdge->liefereSolidEdgeAssemblyDokument("M:\\d\\f.x")
                                                : objSolidEdge->liefereSolidEdgePartDokument("M:\\d\\f.x");
    document.call("Save");
    EXPECT_EQ(application->log(), c.log);
  }
}
