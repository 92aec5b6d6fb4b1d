#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ServiceError.h"
#include "platform/posix/FileClipboard.h"
#include "platform/posix/PosixPrivateProfile.h"
#include "platform/posix/PosixSettingsStore.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace platform::posix {
namespace {

using sorvane_tests::readFile;
using sorvane_tests::ScopedEnvironment;
using sorvane_tests::TempFolder;

TEST(SettingsStore, KeepsSectionsInTheUsersConfigFolder) {
  const TempFolder home;
  const ScopedEnvironment config("XDG_CONFIG_HOME", (home / "config").c_str());
  PosixSettingsStore store("Sorvane", std::make_shared<PosixPrivateProfile>());
  EXPECT_EQ(store.get("Sorvane", "PathAndTemplate", "LastPath", "none"), "none");
  store.save("Sorvane", "PathAndTemplate", "LastPath", "/data/Zeichnungen");
  store.save("Sorvane", "PathAndTemplate", "ExchangeBy", "1");
  store.save("Other", "PathAndTemplate", "LastPath", "elsewhere");
  EXPECT_EQ(store.get("sorvane", "pathandtemplate", "lastpath", ""), "/data/Zeichnungen");
  EXPECT_EQ(store.get("Other", "PathAndTemplate", "LastPath", ""), "elsewhere");
  EXPECT_EQ(readFile(home / "config/Sorvane/settings.ini"),
            "[PathAndTemplate]\nLastPath=/data/Zeichnungen\nExchangeBy=1\n[Other/"
            "PathAndTemplate]\nLastPath=elsewhere\n");
}

TEST(SettingsStore, FallsBackToHomeAndReportsWriteFailures) {
  const TempFolder home;
  const ScopedEnvironment noConfig("XDG_CONFIG_HOME", nullptr);
  const ScopedEnvironment homeFolder("HOME", home.path().c_str());
  PosixSettingsStore store("Sorvane", std::make_shared<PosixPrivateProfile>());
  EXPECT_EQ(store.settingsFile(), home / ".config/Sorvane/settings.ini");

  home.write(".config", "a file where the folder should be");
  EXPECT_THROW(store.save("Sorvane", "S", "k", "v"), ServiceError);
  EXPECT_EQ(store.get("Sorvane", "S", "k", "default"), "default");
}

TEST(SettingsStore, TextsComeBackExactlyAsSaved) {
  const TempFolder home;
  const ScopedEnvironment config("XDG_CONFIG_HOME", home.path().c_str());
  const std::vector<std::string> texts{" /vorlagen ", "\"Normal.dft\"", "'Firma.dft'", "\"",      "", "   ",
                                       "a = b",       "x ; y",          "[Folder]",    "Müller\t"};
  {
    PosixSettingsStore store("Sorvane", std::make_shared<PosixPrivateProfile>());
    for (std::size_t index = 0; index < texts.size(); ++index)
      store.save("Sorvane", "PathAndTemplate", "Key" + std::to_string(index), texts[index]);
  }
  PosixSettingsStore store("Sorvane", std::make_shared<PosixPrivateProfile>());
  for (std::size_t index = 0; index < texts.size(); ++index)
    EXPECT_EQ(store.get("Sorvane", "PathAndTemplate", "Key" + std::to_string(index), "none"), texts[index]);
}

TEST(SettingsStore, ReadOnlySettingsStayAsTheyAreAndALinkedFileIsWrittenThrough) {
  const TempFolder home;
  const ScopedEnvironment config("XDG_CONFIG_HOME", home.path().c_str());
  std::filesystem::create_directory(home / "Sorvane");
  const auto settings = home.write("Sorvane/settings.ini", "[PathAndTemplate]\nLastPath=/old\n");
  ::chmod(settings.c_str(), 0444);
  PosixSettingsStore store("Sorvane", std::make_shared<PosixPrivateProfile>());
  EXPECT_THROW(store.save("Sorvane", "PathAndTemplate", "LastPath", "/new"), ServiceError);
  EXPECT_EQ(readFile(settings), "[PathAndTemplate]\nLastPath=/old\n");

  const auto kept = home.write("kept.ini", "[PathAndTemplate]\nLastPath=/old\n");
  std::filesystem::remove(settings);
  std::filesystem::create_symlink(kept, settings);
  store.save("Sorvane", "PathAndTemplate", "LastPath", "/new");
  EXPECT_TRUE(std::filesystem::is_symlink(settings));
  EXPECT_EQ(readFile(kept), "[PathAndTemplate]\nLastPath=/new\n");
}

TEST(FileClipboard, SharedFileIsPrivateAndMissingReadsEmpty) {
  const TempFolder folder;
  FileClipboard clipboard([&] { return folder.path(); });
  EXPECT_EQ(clipboard.read(), "");
  clipboard.write("{\"objects\":[]}");
  EXPECT_EQ(clipboard.read(), "{\"objects\":[]}");
  struct stat status {};
  ASSERT_EQ(::stat((folder / "clipboard").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  clipboard.clear();
  EXPECT_EQ(clipboard.read(), "");
  EXPECT_TRUE(std::filesystem::exists(folder / "clipboard"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";
}

// What a copy is seen by: every write (the same content again too) and every clear, by any program.
TEST(FileClipboard, ChangeStampChangesWithEveryWriteAndClearAndNotWithAReading) {
  const TempFolder folder;
  FileClipboard clipboard([&] { return folder.path(); });
  FileClipboard other([&] { return folder.path(); });
  std::vector<std::uint64_t> stamps = {clipboard.changeStamp()};
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { other.write("same"); }, [&] { other.write("same"); }, [&] { clipboard.clear(); }}) {
    change();
    clipboard.read();
    EXPECT_EQ(clipboard.changeStamp(), clipboard.changeStamp());
    stamps.push_back(clipboard.changeStamp());
    EXPECT_NE(stamps[stamps.size() - 2], stamps.back()) << "change " << stamps.size() - 1;
  }
}

TEST(FileClipboard, RefusesToReadThroughALink) {
  const TempFolder folder;
  const auto secret = folder.write("secret", "private");
  std::filesystem::create_symlink(secret, folder / "clipboard");
  EXPECT_THROW(FileClipboard([&] { return folder.path(); }).read(), ServiceError);
}

}  // namespace
}  // namespace platform::posix
