#include "run/BatchFolders.h"

#include "exchange/RunObserver.h"
#include "platform/Factory.h"
#include "run/SectionReading.h"
#include "solidedge/SkipOnFailure.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"

using solidedge::skipOnFailure;

namespace {

constexpr const char* draftPattern = "*.dft";

}  // namespace

BatchFolders::BatchFolders(const platform::Services& services, clsNlsConv& objNls, RunObserver& observer)
    : m_objNls(objNls),
      m_observer(observer),
      m_objFso(std::make_unique<clsFileString>(services)),
      objDirectory(std::make_unique<clsDirectory>(services)),
      m_collection(std::make_unique<FileCollection>(draftPattern)) {}

// Defined here because the unique_ptr members need the complete type of clsFileString, which the
// header only declares.
BatchFolders::~BatchFolders() = default;

bool BatchFolders::leseOrdnerListe(clsPPStrings& objIni, const std::string& sIniDatei, bool bIniFehlt) {
  bool bGefunden = false;
  if (!bIniFehlt) {
    beginCollection();
    if (!objIni.getSecData(sIniDatei, "Folder", section::folderComments(), true, section::trailer)) {
      sMeldung = objIni.getError();
      colOrdner.reset();
      return false;
    }
    std::shared_ptr<const clsPPStrings::SectionList> entries;
    skipOnFailure([&] { entries = objIni.getSecDataColl(); });
    bGefunden = sammleDraftDateien(entries ? *entries : clsPPStrings::SectionList{}, {});
  }
  colOrdner.reset();
  if (bGefunden) return true;
  sMeldung = m_objNls.text("modMain.Empty", "[Folder]");
  colDateien.reset();
  return false;
}

void BatchFolders::beginCollection() {
  colDateien = newPathList();
  colOrdner = newPathList();
  m_collection = std::make_unique<FileCollection>(draftPattern);
  m_observer.clearStatus();
  sMeldung.clear();
  schreibeLog("\r\n");
}

const std::vector<FileCollection::SameFile>& BatchFolders::gleicheDateien() const {
  return m_collection->passedOver();
}

bool BatchFolders::leseEintraege(const std::vector<std::string>& entries) {
  beginCollection();
  std::vector<std::string> folders;
  std::vector<std::string> files;
  for (const std::string& entry : entries)
    (m_objFso->existiertDatei(entry) ? files : folders).push_back(entry);
  const bool bGefunden = sammleDraftDateien(folders, files);
  colOrdner.reset();
  if (!bGefunden) colDateien.reset();
  return bGefunden;
}

bool BatchFolders::sammleDraftDateien(const std::vector<std::string>& entries,
                                      const std::vector<std::string>& files) {
  sEintraege = entries;
  sEintraege.insert(sEintraege.end(), files.begin(), files.end());
  for (const std::string& entry : entries)
    skipOnFailure([&] { nimmOrdnerAuf(entry, colOrdner); });
  skipOnFailure([&] { schreibeLog(" "); });
  skipOnFailure([&] { schreibeLog(m_objNls.text("modMain.logPathes")); });
  // A draft given by itself is named by the exchange's "document" line; the folder lines name folders.
  for (const std::string& file : files)
    skipOnFailure([&] { objDirectory->takeFile(file, *colDateien, *m_collection); });
  for (const std::string& folder : *colOrdner) {
    skipOnFailure([&] { schreibeLog(m_objNls.text("modMain.procPath", folder)); });
    skipOnFailure(
        [&] { objDirectory->sammleDateien(folder, colDateien, draftPattern, 0, 0, m_collection.get()); });
  }
  return colDateien && !colDateien->empty();
}

bool BatchFolders::nimmOrdnerAuf(std::string sEintrag, std::shared_ptr<PathList>& colListe) {
  // A tree entry ends in the separator and "*"; the folder keeps its closing separator.
  const bool tree = platform::pathRules().isTreeEntry(sEintrag);
  if (tree) sEintrag.pop_back();
  if (!m_objFso->existiertVerzeichnis(sEintrag)) {
    schreibeLog(m_objNls.text("modMain.noPath", sEintrag));
    return false;
  }
  if (!colListe->add(sEintrag, sEintrag)) {
    schreibeLog(m_objNls.text("modMain.dupPath", sEintrag));
    return false;
  }
  if (!tree) return true;
  std::string pattern = "*.*";
  std::int32_t number = 0;
  bool keyed = true;
  return objDirectory->sammleUnterverzeichnisse(sEintrag, colListe, pattern, number, keyed,
                                                m_collection.get());
}
