/*
 * Looks up language texts by key and expands them. setLang chooses the file, getString reads the
 * raw text from it through clsPPStrings, and for the "Inserts" section expandiere splits that text
 * at its backslashes while ersetzeEinfuegung fills in the numbered inserts. Raw text and inserts
 * sit in members that later lookups overwrite, so one object serves one call at a time.
 */
#include "support/clsNlsConv.h"

#include <cstddef>

#include "platform/Factory.h"
#include "platform/NumberText.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsFileString.h"
#include "support/clsPPStrings.h"

namespace {

const std::string insertsSection = "Inserts";

// A language code names a file in NLS/ and nothing else: no separators, no "." or "..".
bool isSafeLanguageCode(const std::string& sLang) {
  if (sLang.empty()) return false;
  for (const char c : sLang) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '-') return false;
  }
  return true;
}

}  // namespace

clsNlsConv::clsNlsConv(const std::string& sKonfigPfad, const platform::Services& services)
    : m_sKonfigPfad(sKonfigPfad),
      m_sStandardDatei(sKonfigPfad + platform::folderSeparator() + "Properties.txt"),
      m_objFileString(std::make_unique<clsFileString>(services)),
      m_objIni(std::make_unique<clsPPStrings>(services.profile)) {
  // Without the default file the current file stays empty, and getString reports each key as
  // missing until setLang finds a language file. The message in getErr remains even then.
  if (m_objFileString->existiertDatei(m_sStandardDatei)) {
    m_sAktuelleDatei = m_sStandardDatei;
  } else {
    m_sStartFehler = "Die Standard Datei:  " + m_sStandardDatei + "  ist nicht vorhanden!";
  }
}

clsNlsConv::~clsNlsConv() = default;

const std::string& clsNlsConv::getErr() const {
  return m_sStartFehler;
}

// A code that is unsuited or has no file leaves the current language in place.
void clsNlsConv::setLang(const std::string& sLang) {
  if (!isSafeLanguageCode(sLang)) return;
  const std::string separator(1, platform::folderSeparator());
  const std::string sprachDatei = m_sKonfigPfad + separator + "NLS" + separator + sLang + ".txt";
  if (m_objFileString->existiertDatei(sprachDatei)) m_sAktuelleDatei = sprachDatei;
}

std::string clsNlsConv::getString(const std::string& sKey, std::int32_t& lRc, const SubData& vSubData,
                                  const std::string& sApplicat) {
  lRc = 0;
  const bool fehlt =
      m_sAktuelleDatei.empty() || m_objIni->getPPString(m_sAktuelleDatei, sKey, m_sRohText, sApplicat);
  m_lLetzterRc = fehlt ? -1 : 0;
  if (fehlt) {
    lRc = -1;
    return std::string("? ") + sKey + " ?  ";
  }
  if (sApplicat != insertsSection) return m_sRohText;
  // Must be set before expandiere runs, since ersetzeEinfuegung reads the inserts from here.
  m_sEinfuegungen = vSubData.items();
  return expandiere(m_sRohText);
}

std::string clsNlsConv::text(const std::string& sKey, const SubData& vSubData) {
  std::int32_t lRc = 0;
  return getString(sKey, lRc, vSubData, insertsSection);
}

// Each backslash starts an escape; a part that follows a backslash already in the result is copied as it
// stands, so "\\n" gives a backslash and "n".
std::string clsNlsConv::expandiere(const std::string& sRohText) const {
  std::vector<std::string> teile;
  for (std::size_t start = 0;;) {
    const std::size_t ende = sRohText.find('\\', start);
    // At the last part ende is npos, and the huge count simply takes the rest. "a\nb\(0)c" gives
    // the parts "a", "nb" and "(0)c"; with "X" as insert 0 the result is "a", a line break and
    // "bXc".
    teile.push_back(sRohText.substr(start, ende - start));
    if (ende == std::string::npos) break;
    start = ende + 1;
  }
  const std::size_t m = teile.size() - 1;
  if (m == 0) return sRohText;

  std::string ergebnis;
  for (std::size_t i = 0; i <= m; ++i) {
    const std::string& teil = teile[i];
    // Two backslashes in a row leave an empty middle part, which gives one backslash. An empty
    // last part is a closing backslash and adds nothing.
    if (i > 0 && i < m && teil.empty()) {
      ergebnis += '\\';
    } else if (i == 0 || text::endsWith(ergebnis, "\\") || teil.empty()) {
      ergebnis += teil;
    } else if (teil.front() == 'n') {
      ergebnis.append("\r\n").append(teil, 1);
    } else if (teil.front() == 's') {
      ergebnis.append(" ").append(teil, 1);
    } else if (teil.front() == 't') {
      ergebnis.append("\t").append(teil, 1);
    } else if (teil.front() == '(') {
      ergebnis += ersetzeEinfuegung(teil.substr(1));
    } else {
      ergebnis += teil;
    }
  }
  return ergebnis;
}

// sText is what follows "\(" up to the next backslash.
std::string clsNlsConv::ersetzeEinfuegung(const std::string& sText) const {
  if (sText.empty()) return "(";
  const std::size_t klammer = sText.find(')');
  const std::string p = sText.substr(0, klammer);
  if (p.empty()) return std::string("(?)").append(sText, 1);
  const std::string dahinter = klammer == std::string::npos ? std::string() : sText.substr(klammer + 1);
  // This test must come first: both dereferences below take a number for granted.
  if (pruefeWert(p, "NPZI")) {
    const std::int32_t nummer = *platform::wholeNumber(*platform::parseNumber(p));
    // A number beyond the list stays visible in the text: "\(5)" with two inserts gives "?(5)?".
    if (static_cast<std::size_t>(nummer) < m_sEinfuegungen.size()) return m_sEinfuegungen[nummer] + dahinter;
    return std::string("?(").append(p).append(")?").append(dahinter);
  }
  // "\(ab)c" gives "(?ab?)c", as the rest is taken from the bracket on; without a closing bracket
  // the result is "(?ab?".
  return std::string("(?").append(p).append("?") +
         (klammer == std::string::npos ? std::string() : sText.substr(klammer));
}
