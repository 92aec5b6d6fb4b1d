/*
 * Offers path-name splitting, drive and network-form conversion and file operations in one class
 * whose only state is two shared services. The const methods use neither service and depend on
 * their text and the platform's path rules; the others can ask the platform. No results are kept
 * between calls, so they can come in any order.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

// File names and files: existence and temporary folder, name splitting, network-form conversion, and
// the file and folder operations.
class clsFileString {
 public:
  explicit clsFileString(const platform::Services& services);

  bool existiertDatei(const std::string& sBeliebigerDateiName);
  bool existiertVerzeichnis(const std::string& sBeliebigerVerzeichnisName);
  std::string ermittleTempVerzeichnis();

  std::string ermittleDateiname(const std::string& sLangerdateiname) const;
  std::string ermittleVerzeichnis(const std::string& sLangerdateiname) const;
  std::string ermittleKurzenDateiName(const std::string& sBeliebigerDateiName) const;
  std::string ermittleErweiterung(const std::string& sBeliebigerDateiName) const;
  std::string ermittleLangerDateiNameOhneErweiterung(const std::string& sLangerdateiname) const;
  std::string entferneAnfuehrungsZeichen(const std::string& sBeliebigerDateiName) const;
  std::string ersetzeSonderzeichen(const std::string& sText) const;

  std::string ermittleUNC(const std::string& sLaufwerksBuchstabe);
  std::string convertNachUNC(const std::string& sBeliebigerDateiName);  // throws on a short text
  std::string ermittleUNCundLangerDateiName(const std::string& sLangerdateiname);
  // A drive letter that is found comes back in lower case, whatever the case in the path.
  std::string ermittleLaufwerkUndLangenDateiNamen(const std::string& sBeliebigerDateiName);

  void erstelleVerzeichnis(const std::string& sBeliebigerVerzeichnisName);
  // This and the next three give 0 when done, otherwise an error number; kopiereDatei adds -1 for
  // a missing source.
  std::int32_t loescheDatei(const std::string& sLangerdateiname);
  std::int32_t loescheVerzeichnis(const std::string& sVerzeichnis);
  std::int32_t benenneUm(const std::string& sAlterDateiname, const std::string& sNeuerDateiName);
  std::int32_t kopiereDatei(const std::string& sAlterDateiname, const std::string& sNeuerDateiName);
  // Not a passive check: it renames the file and then renames it back.
  bool schreibRecht(const std::string& sBeliebigerDateiName);
  std::int32_t ermittleDateigroesse(const std::string& sBeliebigerDateiName);
  // Unlike the size, a failure here reaches the caller as an exception.
  std::chrono::system_clock::time_point ermittleAenderungsDatum(const std::string& sLangerdateiname);
  // Filter: none gives every name. A folder that cannot be opened throws platform::ServiceError.
  std::vector<std::string> liefereDateiListe(const std::string& Suchverzeichnis,
                                             const std::optional<std::vector<std::string>>& Filter);
  std::vector<std::string> liefereVerzeichnisListe(const std::string& Suchverzeichnis,
                                                   const std::optional<std::vector<std::string>>& Filter);
  std::vector<std::string> liefereSEDateiListe(const std::string& Suchverzeichnis);

 private:
  // Compares the names first and then the platform's file identities, so two different names that
  // lead to one file are recognised.
  bool benenntDieselbeDatei(const std::string& sErsterName, const std::string& sZweiterName);
  std::vector<std::string> filtereNamen(const std::vector<std::string>& namen,
                                        const std::optional<std::vector<std::string>>& Filter) const;

  // Used without a null test, so it must be set. m_directories may be null; benenntDieselbeDatei
  // then goes by the names alone.
  std::shared_ptr<platform::FileSystem> m_files;
  std::shared_ptr<platform::DirectoryService> m_directories;
};
