#include "batch/selection/PathArguments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Factory.h"
#include "tests/common/TempFolder.h"

namespace {

using sorvane_tests::TempFolder;

struct ListCase {
  const char* encoding;
  std::string bytes;
};

// "Größe.dft" and "漢字/Σχέδιο.dft" in UTF-16 with either byte order.
std::string utf16(bool bigEndian) {
  const std::u16string text =
      u"Gr\u00f6\u00dfe.dft\r\n\u6f22\u5b57/\u03a3\u03c7\u03ad\u03b4\u03b9\u03bf.dft\r\n";
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A list file's byte-order mark says its encoding; without one its bytes are the paths.
TEST(PathArguments, ListFilesInUtf8OrUtf16WithAByteOrderMark) {
  const std::vector<std::string> expected = {"Gr\u00f6\u00dfe.dft",
                                             "\u6f22\u5b57/\u03a3\u03c7\u03ad\u03b4\u03b9\u03bf.dft"};
  const std::string utf8 = expected[0] + "\n" + expected[1] + "\n";
  const std::vector<ListCase> cases = {{"UTF-8", utf8},
                                       {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
                                       {"UTF-16 little-endian", utf16(false)},
                                       {"UTF-16 big-endian", utf16(true)}};
  const platform::Services services = platform::createServices("SorvaneTest");
  const TempFolder folder;
  std::istringstream none;
  for (const ListCase& test : cases) {
    SCOPED_TRACE(test.encoding);
    const std::string list = folder.file("list.txt");
    services.files->openForAppend(list)->write(test.bytes);
    EXPECT_EQ(readPathList(list, *services.files, none), expected);
    services.files->deleteFile(list);
    std::istringstream input(test.bytes);
    EXPECT_EQ(readPathList("-", *services.files, input), expected);
  }
  std::istringstream notUtf8(
      "Gr\xF6\xDF"
      "e.dft\n");
  EXPECT_EQ(readPathList("-", *services.files, notUtf8), std::vector<std::string>{"Gr\xF6\xDF"
                                                                                  "e.dft"})
      << "a name that is no UTF-8 keeps its bytes";
}

// The paths given keep every character on their way to absolute paths (on Windows: through UTF-16).
TEST(PathArguments, EntriesKeepNamesBeyondAscii) {
  const platform::Services services = platform::createServices("SorvaneTest");
  const TempFolder folder;
  const std::string tree = folder.file("Umlaute \u00e4\u00f6\u00fc\u00df \u00e9 \u03a9 \u6f22");
  services.files->createFolder(tree);
  const std::string draft = tree + sorvane_tests::native("/Gr\u00f6\u00dfe.dft");
  services.files->openForAppend(draft)->write("x");
  const std::string separator(1, platform::folderSeparator());

  std::string missing;
  const std::vector<std::string> entries =
      pathEntries({draft, tree + separator + "*", tree + separator}, *services.files, missing);
  EXPECT_EQ(missing, "");
  EXPECT_EQ(entries, (std::vector<std::string>{draft, tree + separator + "*", tree}));
  EXPECT_EQ(absolutePath(tree + separator + "." + separator + "Gr\u00f6\u00dfe.dft"), draft);
}

}  // namespace
