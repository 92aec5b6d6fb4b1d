/*
 * Splits path names, turns drive letters into network shares and back, and runs file and folder
 * operations over the platform's file system service. The existence checks turn a failure into
 * false, and delete, rename and copy turn it into an error number through errorNumberOf, while the
 * listings and the modification date let the exception reach the caller. Rename and copy remove an
 * existing target first, once benenntDieselbeDatei has ruled out that it is the source.
 */
#include "support/clsFileString.h"

#include <exception>
#include <functional>
#include <limits>
#include <string_view>

#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "support/Like.h"
#include "support/Text.h"

namespace {

constexpr std::int32_t invalidArgument = 5;  // "Invalid procedure call or argument"
constexpr std::int32_t networkDrive = 3;

// Runs one file-system operation and gives its error number: 0 when done.
std::int32_t errorNumberOf(const std::function<void()>& operation) {
  try {
    operation();
    return 0;
  } catch (const platform::ServiceError& error) {
    return error.number();
  } catch (const std::exception&) {
    return platform::errors::ioError;
  }
}

std::size_t lastSeparator(const std::string& path) {
  return path.find_last_of(platform::pathRules().nameSeparators);
}

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The 43 characters that cannot stand in a file name of the drafts' shares.
const std::u32string& sonderzeichen() {
  // Built on the first call and kept. Backslash and dot are not in the set, so folders joined by
  // backslashes and extensions survive the replacement.
  static const std::u32string characters =
      U" \u00F6\u00E4\u00FC\u00DF\u00D6\u00C4\u00DC,;:-#'+*~\u00B4`?=)(/"
      U"&%$\u00A7\"!}][{@<>|\u00B2\u00B3^\u00B0\u20AC";
  return characters;
}

}  // namespace

clsFileString::clsFileString(const platform::Services& services)
    : m_files(services.files), m_directories(services.directories) {}

bool clsFileString::existiertDatei(const std::string& sBeliebigerDateiName) {
  try {
    return m_files->fileExists(sBeliebigerDateiName);
  } catch (const std::exception&) {
    return false;
  }
}

bool clsFileString::existiertVerzeichnis(const std::string& sBeliebigerVerzeichnisName) {
  try {
    return m_files->folderExists(sBeliebigerVerzeichnisName);
  } catch (const std::exception&) {
    return false;
  }
}

// Throws when the private temporary folder cannot be made safe: a log in a shared folder is no answer.
std::string clsFileString::ermittleTempVerzeichnis() {
  return m_files->tempFolder();
}

std::string clsFileString::ermittleDateiname(const std::string& sLangerdateiname) const {
  const std::size_t separator = lastSeparator(sLangerdateiname);
  return separator == std::string::npos ? sLangerdateiname : sLangerdateiname.substr(separator + 1);
}

// The separator itself is left out. A bare file name gives an empty text, which kopiereDatei reads
// as no folder to create.
std::string clsFileString::ermittleVerzeichnis(const std::string& sLangerdateiname) const {
  const std::size_t separator = lastSeparator(sLangerdateiname);
  return separator == std::string::npos ? std::string() : sLangerdateiname.substr(0, separator);
}

std::string clsFileString::ermittleKurzenDateiName(const std::string& sBeliebigerDateiName) const {
  const std::string name = ermittleDateiname(sBeliebigerDateiName);
  // The search runs over the name part only, so a dot in a folder name does not count. The last
  // dot decides: "a.b.par" gives "a.b", and ".par" gives an empty text.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string clsFileString::ermittleErweiterung(const std::string& sBeliebigerDateiName) const {
  const std::string name = ermittleDateiname(sBeliebigerDateiName);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string clsFileString::ermittleLangerDateiNameOhneErweiterung(const std::string& sLangerdateiname) const {
  return ermittleVerzeichnis(sLangerdateiname) + platform::folderSeparator() +
         ermittleKurzenDateiName(sLangerdateiname);
}

std::string clsFileString::entferneAnfuehrungsZeichen(const std::string& sBeliebigerDateiName) const {
  if (!text::startsWith(sBeliebigerDateiName, "\"")) return sBeliebigerDateiName;
  const std::size_t length = text::length(sBeliebigerDateiName);
  // The length is unsigned, so for a lone quote length - 2 would wrap round to a huge count.
  return length < 2 ? std::string() : text::mid(sBeliebigerDateiName, 1, length - 2);
}

std::string clsFileString::ersetzeSonderzeichen(const std::string& sText) const {
  // Working on code points turns an umlaut, which can take several bytes, into one underscore
  // rather than several.
  std::u32string points = text::codePoints(sText);
  // The colon is in the set, so a drive prefix is skipped to keep it: "C:\Teil 1-a.par" becomes
  // "C:\Teil_1_a.par".
  const std::size_t start = points.size() >= 2 && points[1] == U':' ? 2 : 0;
  for (std::size_t i = start; i < points.size(); ++i) {
    if (sonderzeichen().find(points[i]) != std::u32string::npos) points[i] = U'_';
  }
  return text::fromCodePoints(points);
}

// Gives the share behind a drive letter, or the letter with a colon when no network drive with a
// share name is found. Callers can append the rest of the path to either form.
std::string clsFileString::ermittleUNC(const std::string& sLaufwerksBuchstabe) {
  const std::string letter = text::left(sLaufwerksBuchstabe, 1);
  std::string result = letter + ":";
  try {
    for (const platform::Drive& drive : m_files->drives()) {
      if (drive.type == networkDrive && text::equalsIgnoringCase(drive.letter, letter)) {
        if (!drive.shareName.empty()) result = drive.shareName;
        break;
      }
    }
  } catch (const std::exception&) {
    // Drives that cannot be listed map nothing.
  }
  return result;
}

std::string clsFileString::convertNachUNC(const std::string& sBeliebigerDateiName) {
  const std::string& path = sBeliebigerDateiName;
  if (text::startsWith(path, "\\\\")) return path;
  // Without drives a rooted path is its own network form; the letter rule below would make it "".
  const platform::PathRules& rules = platform::pathRules();
  if (!rules.drives && !path.empty() && rules.isSeparator(path.front())) return path;
  // Comes after the two tests above, so a rooted path of one character passes on a system without
  // drives instead of throwing.
  if (text::length(path) < 2) {
    throw platform::ServiceError(invalidArgument, "Invalid procedure call or argument");
  }
  // The second character is dropped as the colon without being tested. With P: mapped to
  // \\srv\teil, "P:\a.par" becomes "\\srv\teil\a.par".
  if (isAsciiLetter(path.front())) return ermittleUNC(path.substr(0, 1)) + text::mid(path, 2);
  return {};
}

// The lenient counterpart of convertNachUNC: it tests for the colon and hands back other paths
// unchanged instead of throwing or giving an empty text.
std::string clsFileString::ermittleUNCundLangerDateiName(const std::string& sLangerdateiname) {
  const std::string& path = sLangerdateiname;
  try {
    if (m_files->drives().empty()) return path;
  } catch (const std::exception&) {
    return path;
  }
  const std::string letter = text::toLower(text::left(path, 1));
  if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z' && text::mid(path, 1, 1) == ":") {
    return ermittleUNC(letter) + text::mid(path, 2);
  }
  return path;
}

std::string clsFileString::ermittleLaufwerkUndLangenDateiNamen(const std::string& sBeliebigerDateiName) {
  const std::string& path = sBeliebigerDateiName;
  std::string driveName;
  try {
    if (m_files->drives().empty()) return path;
    driveName = m_files->driveName(path);
  } catch (const std::exception&) {
    return path;
  }
  // ermittleUNC gives "c:" for a letter without a share, so local drives are matched by the same
  // comparison. Of two letters mapped to one share the one nearer z wins. With p mapped to
  // "\\srv\teil", "\\srv\teil\a.par" loses its first 10 characters and becomes "p:\a.par".
  for (char letter = 'z'; letter >= 'a'; --letter) {
    const std::string unc = ermittleUNC(std::string(1, letter));
    if (text::equalsIgnoringCase(unc, driveName)) {
      return std::string(1, letter) + ":" + text::mid(path, text::length(unc));
    }
  }
  return path;
}

// Creates missing parents first, from the outermost inwards. The error number is dropped, so a
// caller that needs to know must ask existiertVerzeichnis afterwards.
void clsFileString::erstelleVerzeichnis(const std::string& sBeliebigerVerzeichnisName) {
  const std::size_t separator = sBeliebigerVerzeichnisName.find_last_of(platform::pathRules().separators);
  // Each parent is shorter than its child, which ends the recursion. Cutting at a separator in
  // position 0 would leave an empty parent.
  if (separator != std::string::npos && separator > 0) {
    const std::string parent = sBeliebigerVerzeichnisName.substr(0, separator);
    if (!existiertVerzeichnis(parent)) erstelleVerzeichnis(parent);
  }
  errorNumberOf([&] { m_files->createFolder(sBeliebigerVerzeichnisName); });
}

std::int32_t clsFileString::loescheDatei(const std::string& sLangerdateiname) {
  return errorNumberOf([&] { m_files->deleteFile(sLangerdateiname); });
}

std::int32_t clsFileString::loescheVerzeichnis(const std::string& sVerzeichnis) {
  return errorNumberOf([&] { m_files->deleteFolder(sVerzeichnis); });
}

std::int32_t clsFileString::benenneUm(const std::string& sAlterDateiname,
                                      const std::string& sNeuerDateiName) {
  // Deleting the target first must never delete the file that is to be moved.
  if (existiertDatei(sAlterDateiname) && existiertDatei(sNeuerDateiName) &&
      !benenntDieselbeDatei(sAlterDateiname, sNeuerDateiName)) {
    // A failed delete is not reported by itself; the number returned is that of the move that
    // follows.
    loescheDatei(sNeuerDateiName);
  }
  return errorNumberOf([&] { m_files->moveFile(sAlterDateiname, sNeuerDateiName); });
}

std::int32_t clsFileString::kopiereDatei(const std::string& sAlterDateiname,
                                         const std::string& sNeuerDateiName) {
  // The target folder is made before the source is looked for, so a missing source (-1) can still
  // leave a new folder behind.
  const std::string folder = ermittleVerzeichnis(sNeuerDateiName);
  if (!folder.empty() && !existiertVerzeichnis(folder)) erstelleVerzeichnis(folder);
  if (!existiertDatei(sAlterDateiname)) return -1;
  if (existiertDatei(sNeuerDateiName)) {
    // A copy onto itself is already done; deleting the target would lose the source.
    if (benenntDieselbeDatei(sAlterDateiname, sNeuerDateiName)) return 0;
    loescheDatei(sNeuerDateiName);
  }
  return errorNumberOf([&] { m_files->copyFile(sAlterDateiname, sNeuerDateiName, true); });
}

// Proves the right by using it: the file is renamed to its name plus "_test" and back, so it must
// exist. True means it was moved away and is back under its own name.
bool clsFileString::schreibRecht(const std::string& sBeliebigerDateiName) {
  const std::string testName = sBeliebigerDateiName + "_test";
  if (errorNumberOf([&] { m_files->moveFile(sBeliebigerDateiName, testName); }) != 0) return false;
  const auto moveBack = [&] { m_files->moveFile(testName, sBeliebigerDateiName); };
  if (errorNumberOf(moveBack) == 0) return true;
  errorNumberOf(moveBack);  // once more, so the file is not left under the test name
  return false;
}

std::int32_t clsFileString::ermittleDateigroesse(const std::string& sBeliebigerDateiName) {
  if (!existiertDatei(sBeliebigerDateiName)) return -1;
  std::uint64_t size = 0;
  try {
    size = m_files->fileSize(sBeliebigerDateiName);
  } catch (const std::exception&) {
    return -1;
  }
  // The result holds at most 2147483647. A file of 2147483648 bytes gives 0, so 0 stands for an
  // empty file or one too large to express.
  return size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
             ? 0
             : static_cast<std::int32_t>(size);
}

std::chrono::system_clock::time_point clsFileString::ermittleAenderungsDatum(
    const std::string& sLangerdateiname) {
  return m_files->dateLastModified(sLangerdateiname);
}

std::vector<std::string> clsFileString::liefereDateiListe(
    const std::string& Suchverzeichnis, const std::optional<std::vector<std::string>>& Filter) {
  return filtereNamen(m_files->folderFiles(Suchverzeichnis), Filter);
}

std::vector<std::string> clsFileString::liefereVerzeichnisListe(
    const std::string& Suchverzeichnis, const std::optional<std::vector<std::string>>& Filter) {
  return filtereNamen(m_files->subFolders(Suchverzeichnis), Filter);
}

std::vector<std::string> clsFileString::liefereSEDateiListe(const std::string& Suchverzeichnis) {
  return liefereDateiListe(Suchverzeichnis,
                           std::vector<std::string>{"*.par", "*.psm", "*.pwd", "*.asm", "*.dft"});
}

bool clsFileString::benenntDieselbeDatei(const std::string& sErsterName, const std::string& sZweiterName) {
  if (platform::pathsIgnoreCase() ? text::equalsIgnoringCase(sErsterName, sZweiterName)
                                  : sErsterName == sZweiterName) {
    return true;
  }
  if (!m_directories) return false;
  const auto first = m_directories->identity(sErsterName);
  // A name that has no identity counts as a different file.
  return first && first == m_directories->identity(sZweiterName);
}

std::vector<std::string> clsFileString::filtereNamen(
    const std::vector<std::string>& namen, const std::optional<std::vector<std::string>>& Filter) const {
  // No filter keeps all names, but a filter with an empty list keeps none.
  if (!Filter) return namen;
  std::vector<std::string> result;
  for (const std::string& name : namen) {
    const std::string lowerName = text::toLower(name);
    for (const std::string& pattern : *Filter) {
      if (like(lowerName, text::toLower(pattern))) {
        result.push_back(name);
        // One match is enough; going on would list a name once for each pattern it fits.
        break;
      }
    }
  }
  return result;
}
