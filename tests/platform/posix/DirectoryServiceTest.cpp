#include "platform/posix/PosixDirectoryService.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "tests/common/TempFolder.h"

namespace platform::posix {
namespace {

using sorvane_tests::TempFolder;

std::map<std::string, DirectoryEntry> listing(DirectoryService& directories, const std::string& folder,
                                              std::optional<EntryDetail> detail = std::nullopt) {
  std::map<std::string, DirectoryEntry> entries;
  auto cursor = directories.open(folder);
  EXPECT_NE(cursor, nullptr);
  if (!cursor) return entries;
  DirectoryEntry entry;
  while (detail ? cursor->nextWith(*detail, entry) : cursor->next(entry))
    entries[entry.name] = entry;
  return entries;
}

// Files plain, read-only and linked; folders plain, read-only and linked; a dangling link.
void fillMixedFolder(const TempFolder& folder) {
  folder.write("a.dft", "x");
  folder.write("ro.dft", "x");
  ::chmod((folder / "ro.dft").c_str(), 0444);
  folder.write("groupWritable.dft", "x");
  ::chmod((folder / "groupWritable.dft").c_str(), 0464);
  std::filesystem::create_directory(folder / "sub");
  std::filesystem::create_directory(folder / "roSub");
  ::chmod((folder / "roSub").c_str(), 0555);
  std::filesystem::create_directory_symlink(folder / "sub", folder / "subLink");
  std::filesystem::create_symlink(folder / "gone", folder / "dangling");
}

TEST(DirectoryService, ListsEveryEntryWithAttributesFollowingLinks) {
  const TempFolder folder;
  fillMixedFolder(folder);

  PosixDirectoryService directories;
  const auto entries = listing(directories, folder.path());
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries.at(".").attributes, attributes::folder);
  EXPECT_EQ(entries.at("..").attributes, attributes::folder);
  EXPECT_EQ(entries.at("a.dft").attributes, attributes::archive);
  EXPECT_EQ(entries.at("ro.dft").attributes, attributes::archive | attributes::readOnly);
  EXPECT_EQ(entries.at("groupWritable.dft").attributes, attributes::archive);
  EXPECT_EQ(entries.at("sub").attributes, attributes::folder);
  EXPECT_EQ(entries.at("roSub").attributes, attributes::folder | attributes::readOnly);
  EXPECT_EQ(entries.at("subLink").attributes, attributes::folder);
  EXPECT_EQ(entries.at("subLink").identity, entries.at("sub").identity);
  EXPECT_EQ(entries.at(".").identity, directories.identity(folder.path()));
  EXPECT_EQ(entries.at("dangling").attributes, attributes::unreadable);
  EXPECT_FALSE(entries.at("dangling").identity);

  EXPECT_EQ(directories.attributes(folder / "ro.dft"), attributes::archive | attributes::readOnly);
  EXPECT_EQ(directories.attributes(folder / "dangling"), attributes::unreadable);
  EXPECT_EQ(directories.attributes(folder / "missing"), attributes::unreadable);
  EXPECT_FALSE(directories.identity(folder / "missing"));
}

TEST(DirectoryService, LesserDetailKeepsNamesAndWhatItPromises) {
  const TempFolder folder;
  fillMixedFolder(folder);
  folder.write("target.dft", "x");
  std::filesystem::create_symlink(folder / "target.dft", folder / "fileLink.dft");
  PosixDirectoryService directories;
  const auto full = listing(directories, folder.path());

  for (const EntryDetail detail : {EntryDetail::folders, EntryDetail::name}) {
    SCOPED_TRACE(static_cast<int>(detail));
    const auto entries = listing(directories, folder.path(), detail);
    ASSERT_EQ(entries.size(), full.size());
    for (const auto& [name, complete] : full) {
      ASSERT_EQ(entries.count(name), 1u) << name;
      if (detail == EntryDetail::name) continue;
      const std::int32_t attributes = entries.at(name).attributes;
      if (complete.attributes == attributes::unreadable) {
        EXPECT_EQ(attributes, attributes::unreadable) << name;
      } else {
        EXPECT_NE(attributes, attributes::unreadable) << name;
        EXPECT_EQ(attributes & attributes::folder, complete.attributes & attributes::folder) << name;
      }
    }
  }
}

// Which file an entry is, from the listing (the inode) or, for a link, from what it leads to: the same
// as the service gives for the path, for every detail asked.
TEST(DirectoryService, EntriesAndTheListedFolderKnowWhichFileTheyAre) {
  const TempFolder folder;
  fillMixedFolder(folder);
  std::filesystem::create_symlink(folder / "a.dft", folder / "fileLink.dft");
  std::filesystem::create_hard_link(folder / "a.dft", folder / "hardLink.dft");
  PosixDirectoryService directories;
  EXPECT_EQ(directories.entryIdentity(folder / "fileLink.dft"), directories.entryIdentity(folder / "a.dft"));
  EXPECT_EQ(directories.entryIdentity(folder / "hardLink.dft"), directories.entryIdentity(folder / "a.dft"));
  EXPECT_NE(directories.entryIdentity(folder / "ro.dft"), directories.entryIdentity(folder / "a.dft"));
  EXPECT_FALSE(directories.entryIdentity(folder / "dangling"));

  for (const EntryDetail detail : {EntryDetail::all, EntryDetail::folders, EntryDetail::name}) {
    SCOPED_TRACE(static_cast<int>(detail));
    auto cursor = directories.open(folder.path());
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->folderIdentity(), directories.identity(folder.path()));
    DirectoryEntry entry;
    int seen = 0;
    while (cursor->nextWith(detail, entry)) {
      if (entry.name == "." || entry.name == "..") continue;
      EXPECT_EQ(cursor->entryIdentity(entry), directories.entryIdentity(folder / entry.name)) << entry.name;
      ++seen;
    }
    EXPECT_EQ(seen, 9);
  }
}

TEST(DirectoryService, FolderThatCannotBeListedGivesNoCursor) {
  const TempFolder folder;
  PosixDirectoryService directories;
  EXPECT_EQ(directories.open(folder / "missing"), nullptr);
  EXPECT_EQ(directories.open(folder.write("file", "")), nullptr);
  EXPECT_EQ(directories.open(""), nullptr);
}

}  // namespace
}  // namespace platform::posix
