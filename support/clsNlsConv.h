#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"

class clsFileString;
class clsPPStrings;

// The inserts of one language text: one text (insert 0) or a list (numbered from 0). No inserts is the
// empty text, as the callers pass it.
class SubData {
 public:
  SubData() : m_items{std::string()} {}
  SubData(std::string one) : m_items{std::move(one)} {}                 // NOLINT(google-explicit-constructor)
  SubData(const char* one) : m_items{std::string(one)} {}               // NOLINT(google-explicit-constructor)
  SubData(std::vector<std::string> list) : m_items(std::move(list)) {}  // NOLINT(google-explicit-constructor)
  SubData(std::initializer_list<std::string> list) : m_items(list) {}
  const std::vector<std::string>& items() const { return m_items; }

 private:
  std::vector<std::string> m_items;
};

// The language-text service: looks keys up in the current language file (section "Inserts") and expands
// escapes and numbered inserts.
class clsNlsConv {
 public:
  // sKonfigPfad: the configuration folder that holds Properties.txt and NLS/.
  clsNlsConv(const std::string& sKonfigPfad, const platform::Services& services);
  ~clsNlsConv();

  const std::string& getErr() const;
  void setLang(const std::string& sLang);
  std::string getString(const std::string& sKey, std::int32_t& lRc, const SubData& vSubData = {},
                        const std::string& sApplicat = "Inserts");
  // getString with section "Inserts", for callers that do not look at the return code.
  std::string text(const std::string& sKey, const SubData& vSubData = {});

 private:
  std::string expandiere(const std::string& sRohText) const;
  std::string ersetzeEinfuegung(const std::string& sText) const;

  std::string m_sKonfigPfad;
  std::string m_sStandardDatei;
  std::string m_sAktuelleDatei;
  std::unique_ptr<clsFileString> m_objFileString;
  std::unique_ptr<clsPPStrings> m_objIni;
  std::string m_sStartFehler;
  std::int32_t m_lLetzterRc = 0;
  std::string m_sRohText;
  std::vector<std::string> m_sEinfuegungen;
};
