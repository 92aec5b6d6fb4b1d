#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PrivateProfile.h"

// Reader and writer of INI files: one value, a whole section, or a section as a list of entries with
// empty lines, comment lines and trailing remarks removed.
class clsPPStrings {
 public:
  using SectionList = std::vector<std::string>;

  explicit clsPPStrings(std::shared_ptr<platform::PrivateProfile> profile);

  // True when the key was NOT found (sReturn then empty), false when it was.
  bool getPPString(const std::string& sDateiName, const std::string& sVariable, std::string& sReturn,
                   const std::string& sApplication = "Options");
  bool GetSection(const std::string& Path, const std::string& Sect, std::string& pReturn);
  bool getSecData(const std::string& pPath, const std::string& pSect, const std::string& pComment,
                  bool pSkipEmpty = true, const std::string& pTrailer = " \\*");
  // The list of the last getSecData; a list handed out stays valid and unchanged after the next read.
  std::shared_ptr<const SectionList> getSecDataColl() const;
  std::int32_t WriteINI(const std::string& pFileName, const std::string& pSec, const std::string& pProp,
                        const std::string& pValue);
  const std::string& getError() const;

 private:
  std::shared_ptr<platform::PrivateProfile> m_profile;
  std::shared_ptr<SectionList> m_sectionList;
  std::string m_error;
};
