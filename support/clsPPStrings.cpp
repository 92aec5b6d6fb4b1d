/*
 * Reads and writes INI values through the platform's profile service. getPPString fetches one
 * value, GetSection a whole section as one text, and getSecData splits that text into a cleaned
 * list that getSecDataColl hands out. Exceptions from the service become return values, and each
 * read or write resets m_error, so getError speaks only of the latest one.
 */
#include "support/clsPPStrings.h"

#include <cstddef>
#include <exception>
#include <string_view>
#include <utility>

#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "support/Text.h"

namespace {

// The size handed to the platform on every read, as the read buffer of 4090 characters.
constexpr std::size_t readBufferSize = 4090;
// Handed over as the default value, so a missing key can be told from an empty one. A key that
// really holds this text counts as missing.
constexpr std::string_view notFound = "*Err*";

std::string descriptionOf(const std::exception& error) {
  if (const auto* service = dynamic_cast<const platform::ServiceError*>(&error))
    return service->description();
  return error.what();
}

bool isCommentLine(const std::string& entry, const std::string& commentCharacters) {
  // An empty text is found at position 0 of any string, so without this line empty entries would
  // count as comments and be dropped even when pSkipEmpty is false.
  if (entry.empty()) return false;
  return commentCharacters.find(text::left(entry, 1)) != std::string::npos;
}

}  // namespace

clsPPStrings::clsPPStrings(std::shared_ptr<platform::PrivateProfile> profile)
    : m_profile(std::move(profile)), m_sectionList(std::make_shared<SectionList>()) {}

bool clsPPStrings::getPPString(const std::string& sDateiName, const std::string& sVariable,
                               std::string& sReturn, const std::string& sApplication) {
  // Set first and cleared only on success, so both ways of failing leave this mark in getError.
  m_error = notFound;
  sReturn.clear();
  std::string value;
  try {
    value = m_profile->readValue(sApplication, sVariable, notFound, readBufferSize, sDateiName);
  } catch (const std::exception&) {
    return true;  // an unreadable file counts as a missing key
  }
  if (value == notFound) return true;
  m_error.clear();
  sReturn = std::move(value);
  return false;
}

bool clsPPStrings::GetSection(const std::string& Path, const std::string& Sect, std::string& pReturn) {
  m_error.clear();
  pReturn.clear();
  try {
    pReturn = m_profile->readSection(Sect, readBufferSize, Path);
    return true;
  } catch (const std::exception& error) {
    m_error = descriptionOf(error);
    return false;
  }
}

bool clsPPStrings::getSecData(const std::string& pPath, const std::string& pSect, const std::string& pComment,
                              bool pSkipEmpty, const std::string& pTrailer) {
  m_error.clear();
  // Made before the read, so after a failed read getSecDataColl gives an empty list and not the
  // previous section.
  m_sectionList = std::make_shared<SectionList>();
  std::string section;
  if (!GetSection(pPath, pSect, section)) return false;
  if (section.empty()) return true;

  try {
    std::size_t start = 0;
    while (true) {
      const std::size_t end = section.find('\0', start);
      std::string entry = text::trimBlanks(std::string_view(section).substr(start, end - start));
      if (!(entry.empty() && pSkipEmpty) && !isCommentLine(entry, pComment)) {
        if (!pTrailer.empty()) {
          const std::size_t remark = text::findIgnoringCase(entry, pTrailer);
          // With the default trailer, "a=1 \* note" becomes "a=1".
          if (remark != std::string::npos) entry.erase(remark);
        }
        m_sectionList->push_back(text::trimBlanks(entry));
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
  } catch (const std::exception& error) {
    m_error = "Error in method getSecData(): " + descriptionOf(error);
    return false;
  }
  return true;
}

std::shared_ptr<const clsPPStrings::SectionList> clsPPStrings::getSecDataColl() const {
  return m_sectionList;
}

std::int32_t clsPPStrings::WriteINI(const std::string& pFileName, const std::string& pSec,
                                    const std::string& pProp, const std::string& pValue) {
  m_error.clear();
  try {
    // 0 means the service reported no success but threw nothing, and m_error stays empty; -1 comes
    // with a message.
    return m_profile->writeValue(pSec, pProp, pValue, pFileName) ? 1 : 0;
  } catch (const std::exception& error) {
    m_error = "Error in method WriteIni(): " + descriptionOf(error);
    return -1;
  }
}

const std::string& clsPPStrings::getError() const {
  return m_error;
}
