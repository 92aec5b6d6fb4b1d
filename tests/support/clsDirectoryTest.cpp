#include "support/clsDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Factory.h"
#include "tests/common/TempFolder.h"

using sorvane_tests::TempFolder;

namespace {

// The listed paths written with "/" on every platform.
std::vector<std::string> itemsOf(const PathList& list) {
  std::vector<std::string> items;
  for (const std::string& path : list)
    items.push_back(sorvane_tests::portable(path));
  return items;
}

// A listing in a fixed order. Folders are given with their closing "/"; an entry can vanish between
// the listing and the reading of its attributes, and a folder can refuse to be listed.
class ScriptedDirectories : public platform::DirectoryService {
 public:
  // The two parts are joined as they stand, so the folder needs its closing "/": "/Z/" and "A"
  // give the identity of "/Z/A".
  void add(const std::string& folder, const std::string& name, std::int32_t attributes) {
    m_entries[folder].push_back({name, attributes, identityOf(folder + name)});
  }
  void folder(const std::string& parent, const std::string& name) {
    add(parent, name, platform::attributes::folder);
  }
  void file(const std::string& parent, const std::string& name) {
    add(parent, name, platform::attributes::archive);
  }
  void refuse(const std::string& folder) { m_refused.push_back(folder); }

  std::unique_ptr<platform::DirectoryCursor> open(const std::string& nativeFolder) override {
    const std::string folder = sorvane_tests::portable(nativeFolder);
    ++opened[folder];
    for (const auto& refused : m_refused) {
      if (refused == folder) return nullptr;
    }
    std::vector<platform::DirectoryEntry> entries = {{".", platform::attributes::folder, identityOf(folder)},
                                                     {"..", platform::attributes::folder, std::nullopt}};
    for (const auto& entry : m_entries[folder])
      entries.push_back(entry);
    return std::make_unique<Cursor>(std::move(entries), identityOf(folder));
  }
  std::int32_t attributes(const std::string&) override { return platform::attributes::folder; }
  std::optional<platform::FileIdentity> identity(const std::string& path) override {
    return identityOf(path);
  }
  std::optional<platform::EntryIdentity> entryIdentity(const std::string& path) override {
    return platform::EntryIdentity{*identityOf(sorvane_tests::portable(path)), {}};
  }

  std::map<std::string, int> opened;

 private:
  class Cursor : public platform::DirectoryCursor {
   public:
    Cursor(std::vector<platform::DirectoryEntry> entries, std::optional<platform::FileIdentity> folder)
        : m_entries(std::move(entries)), m_folder(folder) {}
    bool next(platform::DirectoryEntry& entry) override {
      if (m_next >= m_entries.size()) return false;
      entry = m_entries[m_next++];
      return true;
    }
    std::optional<platform::FileIdentity> folderIdentity() override { return m_folder; }
    std::optional<platform::EntryIdentity> entryIdentity(const platform::DirectoryEntry& entry) override {
      if (!entry.identity) return std::nullopt;
      return platform::EntryIdentity{*entry.identity, {}};
    }

   private:
    std::vector<platform::DirectoryEntry> m_entries;
    std::optional<platform::FileIdentity> m_folder;
    std::size_t m_next = 0;
  };

  // Gives each path a lasting number, as a file system does with its files. The closing "/" is
  // dropped first so that "/Z/A/" and "/Z/A" are one folder, while the root "/" keeps its only
  // character. A new path gets the map's size plus one, so numbers start at 1; emplace leaves a
  // known path's number alone.
  std::optional<platform::FileIdentity> identityOf(std::string path) {
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    auto [it, added] = m_inodes.emplace(path, m_inodes.size() + 1);
    return platform::FileIdentity{1, it->second};
  }

  std::map<std::string, std::vector<platform::DirectoryEntry>> m_entries;
  std::map<std::string, std::uint64_t> m_inodes;
  std::vector<std::string> m_refused;
};

class DirectoryFixture : public ::testing::Test {
 protected:
  // The member initialisers have run before this body, so directories is already set although it
  // is declared further down.
  DirectoryFixture() { services.directories = directories; }

  // Each call builds a new clsDirectory, so between two walks just the list and the script carry
  // over. Turning keyed off lets the same folder be listed again.
  bool walk(const std::string& folder, std::shared_ptr<PathList>& list, bool keyed = true) {
    std::string pattern = "*.*";
    std::int32_t number = 0;
    return clsDirectory(services).sammleUnterverzeichnisse(folder, list, pattern, number, keyed);
  }
  bool files(const std::string& folder, std::shared_ptr<PathList>& list,
             const std::string& pattern = "*.dft") {
    return clsDirectory(services).sammleDateien(folder, list, pattern, 0, 0);
  }

  std::shared_ptr<ScriptedDirectories> directories = std::make_shared<ScriptedDirectories>();
  platform::Services services;
};

}  // namespace

TEST_F(DirectoryFixture, FoldersComeDepthFirstInListingOrder) {
  directories->folder("/Z/", "A");
  directories->file("/Z/", "x.dft");
  directories->folder("/Z/", "C");
  // Scripted last but expected before C, because a folder's contents follow it directly; x.dft is
  // a file and stays out.
  directories->folder("/Z/A/", "B");
  std::shared_ptr<PathList> list;
  ASSERT_TRUE(walk(sorvane_tests::native("/Z"), list));
  ASSERT_TRUE(list);
  EXPECT_EQ(itemsOf(*list), (std::vector<std::string>{"/Z/A", "/Z/A/B", "/Z/C"}));

  // The doubled separator must lead to the same keys as "/Z", or the count would rise from 3 to 6
  // here already.
  ASSERT_TRUE(walk(sorvane_tests::native("/Z//"), list));
  EXPECT_EQ(list->count(), 3U) << "keyed: nothing appended twice";
  ASSERT_TRUE(walk(sorvane_tests::native("/Z/"), list, false));
  EXPECT_EQ(list->count(), 6U) << "not keyed: every folder again";
}

TEST_F(DirectoryFixture, UnlistableAndVanishedFoldersStayInTheList) {
  directories->folder("/Z/", "locked");
  directories->add("/Z/", "gone", platform::attributes::unreadable);
  directories->folder("/Z/", "ok");
  directories->refuse("/Z/locked/");
  std::shared_ptr<PathList> list;
  ASSERT_TRUE(walk("/Z", list));
  EXPECT_EQ(itemsOf(*list), (std::vector<std::string>{"/Z/locked", "/Z/gone", "/Z/ok"}));
  EXPECT_EQ(directories->opened.count("/Z/gone/"), 0U) << "unreadable attributes are not walked";

  std::shared_ptr<PathList> missing;
  // A refusal of the start folder fails the whole walk, unlike that of a subfolder above. The list
  // is still created, just empty.
  directories->refuse("/none/");
  EXPECT_FALSE(walk("/none", missing));
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->empty());
}

TEST_F(DirectoryFixture, FilesMatchIgnoringCaseAndMaskZeroTakesFolders) {
  directories->file("/Z/", "A.DFT");
  directories->file("/Z/", "b.par");
  directories->folder("/Z/", "x.dft");
  // Unreadable attributes have all bits set, so this entry passes the folder mask further down as
  // well as the zero mask.
  directories->add("/Z/", "vanished.dft", platform::attributes::unreadable);
  std::shared_ptr<PathList> list;
  // Mask 0 filters by name alone, which lets in the folder x.dft; b.par fails on its name.
  ASSERT_TRUE(files("/Z", list, "*.DFT"));
  EXPECT_EQ(itemsOf(*list), (std::vector<std::string>{"/Z/A.DFT", "/Z/x.dft", "/Z/vanished.dft"}));

  std::shared_ptr<PathList> folders;
  // With the folder mask the plain files drop out, and the dot entries show up because the file
  // listing, unlike the walk, does not skip them.
  EXPECT_TRUE(clsDirectory(services).sammleDateien("/Z/", folders, "*", platform::attributes::folder, 0));
  EXPECT_EQ(itemsOf(*folders), (std::vector<std::string>{"/Z/.", "/Z/..", "/Z/x.dft", "/Z/vanished.dft"}));
  EXPECT_EQ(clsDirectory(services).getError(), "");
}

// The batch's collection: the walk and then the drafts of each folder it gave, in one collection.
TEST_F(DirectoryFixture, ACollectionListsEachFolderOnceAndFindsWhatTwoListingsFind) {
  directories->folder("/Z/", "A");
  directories->file("/Z/", "x.dft");
  directories->folder("/Z/", "C");
  directories->folder("/Z/", "y.DFT");  // mask 0 takes a folder of that name too
  directories->folder("/Z/A/", "B");
  directories->file("/Z/A/", "a.dft");
  directories->file("/Z/A/", "a.txt");
  directories->file("/Z/A/B/", "b.dft");
  directories->file("/Z/C/", "c.dft");
  const auto collect = [&](FileCollection* collection) {
    std::shared_ptr<PathList> folders = newPathList();
    folders->add("/Z/", "/Z/");
    std::string pattern = "*.*";
    std::int32_t number = 0;
    bool keyed = true;
    clsDirectory directory(services);
    EXPECT_TRUE(directory.sammleUnterverzeichnisse("/Z/", folders, pattern, number, keyed, collection));
    std::shared_ptr<PathList> drafts;
    for (const std::string& folder : *folders)
      EXPECT_TRUE(directory.sammleDateien(folder, drafts, "*.dft", 0, 0, collection));
    return itemsOf(*drafts);
  };
  const std::vector<std::string> twoListings = collect(nullptr);
  EXPECT_EQ(twoListings,
            (std::vector<std::string>{"/Z/x.dft", "/Z/y.DFT", "/Z/A/a.dft", "/Z/A/B/b.dft", "/Z/C/c.dft"}));
  directories->opened.clear();
  FileCollection collection("*.dft");
  EXPECT_EQ(collect(&collection), twoListings);
  for (const auto& [folder, count] : directories->opened)
    EXPECT_EQ(count, 1) << folder;
  EXPECT_TRUE(collection.passedOver().empty());
}

// A folder link into the tree and a draft named by itself: each file is taken by the first path that
// reaches it, and the later paths are passed over with the path taken.
TEST(clsDirectoryReal, ACollectionTakesEachFileOnceByTheFirstPath) {
  TempFolder tree;
  tree.write("Z/a.dft", "");
  tree.write("Z/Baugruppe/b.dft", "");
  std::error_code linkError;
  std::filesystem::create_directory_symlink(tree.file("Z"), tree.file("Z/Baugruppe/loop"), linkError);
  if (linkError) GTEST_SKIP() << "links cannot be made here (Wine); the Win32 file test covers them";
  std::filesystem::create_directory_symlink(tree.file("Z/Baugruppe"), tree.file("Z/Link"));
  const platform::Services services = platform::createServices("SorvaneTest");
  clsDirectory directory(services);
  FileCollection collection("*.dft");

  std::shared_ptr<PathList> drafts = newPathList();
  EXPECT_TRUE(directory.takeFile(tree.file("Z/Baugruppe/b.dft"), *drafts, collection));
  EXPECT_FALSE(directory.takeFile(tree.file("Z/Baugruppe/b.dft"), *drafts, collection)) << "the same path";
  std::shared_ptr<PathList> folders = newPathList();
  folders->add(tree.file("Z"), tree.file("Z"));
  std::string pattern = "*.*";
  std::int32_t number = 0;
  bool keyed = true;
  ASSERT_TRUE(
      directory.sammleUnterverzeichnisse(tree.file("Z"), folders, pattern, number, keyed, &collection));
  for (const std::string& folder : *folders)
    directory.sammleDateien(folder, drafts, "*.dft", 0, 0, &collection);

  EXPECT_EQ(itemsOf(*drafts),
            (std::vector<std::string>{tree.file("Z/Baugruppe/b.dft"), tree.file("Z/a.dft")}));
  std::map<std::string, std::string> passedOver;
  for (const FileCollection::SameFile& same : collection.passedOver())
    EXPECT_TRUE(passedOver.emplace(same.path, same.takenPath).second) << same.path << " named twice";
  EXPECT_EQ(passedOver, (std::map<std::string, std::string>{
                            {tree.file("Z/Baugruppe/loop/a.dft"), tree.file("Z/a.dft")},
                            {tree.file("Z/Link/b.dft"), tree.file("Z/Baugruppe/b.dft")},
                            {tree.file("Z/Link/loop/a.dft"), tree.file("Z/a.dft")},
                        }));
}

TEST(clsDirectoryReal, DuplicatesCaseAndLinkLoops) {
  TempFolder tree;
  tree.write("Z/a.dft", "");
  // Differs from the file before only in case, so the listing must not merge keys that ignore
  // case.
  tree.write("Z/A.dft", "");
  tree.write("Z/sub/deep/c.dft", "");
  std::error_code linkError;
  std::filesystem::create_directory_symlink(tree.file("Z"), tree.file("Z/sub/back"), linkError);  // a loop
  if (linkError)
    GTEST_SKIP() << "links cannot be made here (Wine); the Win32 walk test makes them from outside";
  // Leads to a folder that is also reached through Z/sub. Both paths belong in the result, so a
  // folder may not be dropped just because it was met before by another path.
  std::filesystem::create_directory_symlink(tree.file("Z/sub/deep"), tree.file("Z/shortcut"));
  const platform::Services services = platform::createServices("SorvaneTest");
  clsDirectory directory(services);

  std::shared_ptr<PathList> folders;
  std::string pattern = "*.*";
  std::int32_t number = 0;
  bool keyed = true;
  ASSERT_TRUE(directory.sammleUnterverzeichnisse(tree.file("Z"), folders, pattern, number, keyed));
  std::vector<std::string> found = itemsOf(*folders);
  // A real file system promises no order, so the paths are sorted before they are compared.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{tree.file("Z/shortcut"), tree.file("Z/sub"),
                                             tree.file("Z/sub/back"), tree.file("Z/sub/deep")}))
      << "the link back is listed but not entered; the other link is walked";

  std::shared_ptr<PathList> drafts;
  ASSERT_TRUE(directory.sammleDateien(tree.file("Z"), drafts, "*.dft", 0, 0));
  ASSERT_TRUE(directory.sammleDateien(tree.file("Z") + "/", drafts, "*.dft", 0, 0));
  EXPECT_EQ(drafts->count(), 2U) << "a.dft and A.dft are two files here; the second walk adds nothing";

  std::shared_ptr<PathList> none;
  // Z/sub has no draft of its own, only one deeper down. The listing does not descend, and finding
  // nothing still counts as success; a missing folder does not.
  EXPECT_TRUE(directory.sammleDateien(tree.file("Z/sub"), none, "*.dft", 0, 0));
  EXPECT_TRUE(none->empty());
  EXPECT_FALSE(directory.sammleDateien(tree.file("missing"), none, "*.dft", 0, 0));
}

TEST(clsDirectoryReal, MaskAndLinksReadTheStatusTheyNeed) {
  TempFolder tree;
  tree.write("Z/a.dft", "");
  ::chmod(tree.write("Z/ro.dft", "").c_str(), 0444);
  tree.write("Z/sub/b.dft", "");
  std::error_code linkError;
  std::filesystem::create_directory_symlink(tree.file("Z/sub"), tree.file("Z/folderLink"), linkError);
  if (linkError)
    GTEST_SKIP() << "links cannot be made here (Wine); the Win32 walk test makes them from outside";
  std::filesystem::create_symlink(tree.file("Z/a.dft"), tree.file("Z/fileLink"));
  // The target is never created, so the status of this link cannot be read.
  std::filesystem::create_symlink(tree.file("Z/gone"), tree.file("Z/dangling"));
  const platform::Services services = platform::createServices("SorvaneTest");
  clsDirectory directory(services);
  const auto sorted = [](const PathList& list) {
    std::vector<std::string> items = itemsOf(list);
    std::sort(items.begin(), items.end());
    return items;
  };

  std::shared_ptr<PathList> readOnly;
  // Just ro.dft has both the name and the read-only bit. The dangling link has that bit too, since
  // all of its bits are set, but its name does not fit the pattern.
  ASSERT_TRUE(directory.sammleDateien(tree.file("Z"), readOnly, "*.dft", platform::attributes::readOnly, 0));
  EXPECT_EQ(itemsOf(*readOnly), (std::vector<std::string>{tree.file("Z/ro.dft")}));

  std::shared_ptr<PathList> folders;
  std::string pattern = "*.*";
  std::int32_t number = 0;
  bool keyed = true;
  ASSERT_TRUE(directory.sammleUnterverzeichnisse(tree.file("Z"), folders, pattern, number, keyed));
  // fileLink is absent because it leads to a file, while dangling is listed because its full set
  // of bits includes the folder bit.
  EXPECT_EQ(sorted(*folders), (std::vector<std::string>{tree.file("Z/dangling"), tree.file("Z/folderLink"),
                                                        tree.file("Z/sub")}))
      << "a link counts as what it leads to; one that leads nowhere has all bits set";
}

TEST(clsDirectoryReal, AFileThatVanishesDuringTheWalkIsStillTaken) {
  TempFolder tree;
  for (int i = 0; i < 50; ++i)
    tree.write("Z/f" + std::to_string(i) + ".dft", "");
  const platform::Services real = platform::createServices("SorvaneTest");

  // Deletes a file of the folder after the first entry is read, before its own entry comes.
  class DeletingDirectories : public platform::DirectoryService {
   public:
    DeletingDirectories(std::shared_ptr<platform::DirectoryService> inner, std::string victim)
        : m_inner(std::move(inner)), m_victim(std::move(victim)) {}
    std::unique_ptr<platform::DirectoryCursor> open(const std::string& folder) override {
      auto cursor = m_inner->open(folder);
      std::filesystem::remove(m_victim);
      return cursor;
    }
    std::int32_t attributes(const std::string& path) override { return m_inner->attributes(path); }
    std::optional<platform::FileIdentity> identity(const std::string& path) override {
      return m_inner->identity(path);
    }
    std::optional<platform::EntryIdentity> entryIdentity(const std::string& path) override {
      return m_inner->entryIdentity(path);
    }

   private:
    std::shared_ptr<platform::DirectoryService> m_inner;
    std::string m_victim;
  };
  platform::Services services = real;
  services.directories = std::make_shared<DeletingDirectories>(real.directories, tree.file("Z/f7.dft"));

  std::shared_ptr<PathList> drafts;
  ASSERT_TRUE(clsDirectory(services).sammleDateien(tree.file("Z"), drafts, "*.dft", 0, 0));
  for (int i = 0; i < 50; ++i) {
    if (i != 7) {
      EXPECT_TRUE(drafts->containsKey(tree.file("Z/f" + std::to_string(i) + ".dft"))) << i;
    }
  }
  EXPECT_LE(drafts->count(), 50U);
}
