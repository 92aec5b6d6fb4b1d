#include "platform/AtomicFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/ServiceError.h"
#include "tests/common/TempFolder.h"

namespace platform {
namespace {

using sorvane_tests::modeOf;
using sorvane_tests::readFile;
using sorvane_tests::TempFolder;

std::size_t entriesIn(const TempFolder& folder) {
  const std::filesystem::directory_iterator entries(folder.path());
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

TEST(AtomicFile, ModeOfANewFileAndOfAReplacedOne) {
  const TempFolder folder;
  const std::string created = folder / "new";
  writeFileAtomically(created, "one", 0640);
  EXPECT_EQ(readFile(created), "one");
  EXPECT_EQ(modeOf(created), 0640u);

  const std::string kept = folder.write("kept", "old");
  ::chmod(kept.c_str(), 0604);
  writeFileAtomically(kept, "two", 0600);
  EXPECT_EQ(modeOf(kept), 0604u);

  const std::string replaced = folder.write("replaced", "old");
  ::chmod(replaced.c_str(), 0644);
  writeFileAtomically(replaced, "three", 0600, ExistingMode::replace);
  EXPECT_EQ(modeOf(replaced), 0600u);
  EXPECT_EQ(readFile(replaced), "three");
  EXPECT_EQ(entriesIn(folder), 3u) << "no temporary left";
}

TEST(AtomicFile, ALinkIsReplacedUnlessTheWriteGoesThroughIt) {
  const TempFolder folder;
  const std::string target = folder.write("target", "old");
  const std::string link = folder / "link";
  std::filesystem::create_symlink("target", link);

  writeFileAtomically(link, "through", 0600, ExistingMode::keep, LinkHandling::writeThrough);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readFile(target), "through");

  writeFileAtomically(link, "replaced", 0600);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readFile(link), "replaced");
  EXPECT_EQ(readFile(target), "through");
}

// The temporary name is the target's with a dot and a suffix, cut where the target's name leaves no room
// for them (never inside a character).
TEST(AtomicFile, NamesAtTheLengthLimitAreWritten) {
  const TempFolder folder;
  for (const std::string& name : {std::string(255, 'a'), std::string(246, 'b') + "\u00e4\u00e4bbbbb"}) {
    SCOPED_TRACE(name.size());
    const std::string path = folder / name;
    std::string temporary;
    writeFileAtomically(path, "content", 0600, ExistingMode::keep, LinkHandling::replaceLink,
                        [&](const std::string& written) { temporary = written; });
    EXPECT_EQ(readFile(path), "content");
    const std::string temporaryName = std::filesystem::path(temporary).filename().string();
    EXPECT_EQ(temporaryName.size(), name == std::string(255, 'a') ? 255u : 254u) << "cut before the \u00e4";
    EXPECT_TRUE(temporaryName.starts_with("." + name.substr(0, 200)));
  }
}

TEST(AtomicFile, AFailureBeforeTheRenameLeavesTheOldFileAndNoTemporary) {
  const TempFolder folder;
  const std::string path = folder.write("file", "old");
  std::string temporary;
  EXPECT_THROW(writeFileAtomically(path, "new", 0600, ExistingMode::keep, LinkHandling::replaceLink,
                                   [&](const std::string& written) {
                                     temporary = written;
                                     EXPECT_EQ(readFile(written), "new");
                                     throw std::runtime_error("disk gone");
                                   }),
               std::runtime_error);
  EXPECT_EQ(std::filesystem::path(temporary).parent_path(), std::filesystem::path(folder.path()));
  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(entriesIn(folder), 1u);
  EXPECT_THROW(writeFileAtomically(folder / "missing/file", "x", 0600), ServiceError);
}

}  // namespace
}  // namespace platform
