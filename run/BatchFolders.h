#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "support/clsDirectory.h"

class clsFileString;
class clsNlsConv;
class clsPPStrings;
class RunObserver;

// The batch's folder collection: the folders that the configuration file's [Folder] section names (a
// folder, or with "/*" the folder and every folder below it) and the draft files in them. Unusable
// entries are logged and passed over.
class BatchFolders {
 public:
  BatchFolders(const platform::Services& services, clsNlsConv& objNls, RunObserver& observer);
  ~BatchFolders();
  BatchFolders(const BatchFolders&) = delete;
  BatchFolders& operator=(const BatchFolders&) = delete;

  // Reads [Folder] of sIniDatei and collects the draft files of its folders into colDateien. False when
  // the reader failed (sMeldung: its error text), or with "modMain.Empty" in sMeldung when the
  // configuration file was missing at start-up (bIniFehlt) or no draft was found.
  bool leseOrdnerListe(clsPPStrings& objIni, const std::string& sIniDatei, bool bIniFehlt);
  // The same for paths given otherwise (a console program's arguments): folders and tree entries as in
  // [Folder]; a path that is a file is taken as a draft itself, whatever its name. False when no draft was
  // found (sMeldung stays empty: the caller names its paths).
  bool leseEintraege(const std::vector<std::string>& entries);
  // Adds the entry's folder to colListe, for a tree entry with the folders below it; logs a folder that
  // does not exist or that the list holds already (letter case as the platform's paths compare).
  bool nimmOrdnerAuf(std::string sEintrag, std::shared_ptr<PathList>& colListe);

  // The paths of the last collection passed over because they reach a draft taken by an earlier path.
  const std::vector<FileCollection::SameFile>& gleicheDateien() const;

  // The drafts of the last leseOrdnerListe, each file once, in the order found; none after a failure.
  std::shared_ptr<PathList> colDateien;
  // The entries of the last collection, as given: folders, tree entries and drafts.
  std::vector<std::string> sEintraege;
  std::string sMeldung;

 private:
  // Empties the lists, the status and the message of a collection before the next, and opens its log lines.
  void beginCollection();
  // Each statement that fails is skipped; true when a draft was found.
  bool sammleDraftDateien(const std::vector<std::string>& entries, const std::vector<std::string>& files);

  clsNlsConv& m_objNls;
  RunObserver& m_observer;
  std::unique_ptr<clsFileString> m_objFso;
  std::unique_ptr<clsDirectory> objDirectory;
  std::shared_ptr<PathList> colOrdner;           // while leseOrdnerListe runs
  std::unique_ptr<FileCollection> m_collection;  // of the last collection, new for each
};
