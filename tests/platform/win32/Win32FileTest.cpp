#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/DocumentFile.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "support/clsDirectory.h"
#include "tests/common/TempFolder.h"

namespace {

using sorvane_tests::TempFolder;

class Win32Files : public ::testing::Test {
 protected:
  std::string write(const std::string& path, const std::string& content) {
    services.files->openForAppend(path)->write(content);
    return path;
  }

  platform::Services services = platform::createServices("SorvaneTest");
  TempFolder folder{"sorvane-win32"};
};

TEST_F(Win32Files, ReadOnlyAttributeRefusesTheReplaceAndKeepsTheFile) {
  const std::string path = write(folder.file("Plan.dft"), "old");
  EXPECT_FALSE(platform::isReadOnlyFile(path));
  ASSERT_EQ(std::system(("attrib +r \"" + path + "\" >nul").c_str()), 0);
  EXPECT_TRUE(platform::isReadOnlyFile(path));
  EXPECT_THROW(platform::writeFileAtomically(path, "new", 0644), platform::ServiceError);
  EXPECT_EQ(services.files->readFile(path), "old");
  services.files->deleteFile(path);  // deleting clears the attribute first
  EXPECT_FALSE(services.files->fileExists(path));
}

TEST_F(Win32Files, ReplaceIsAllOrNothing) {
  const std::string path = write(folder.file("Plan.dft"), "old content");
  std::string temporary;
  EXPECT_THROW(platform::writeFileAtomically(path, "new", 0644, platform::ExistingMode::keep,
                                             platform::LinkHandling::writeThrough,
                                             [&](const std::string& written) {
                                               temporary = written;
                                               EXPECT_EQ(services.files->readFile(written), "new");
                                               throw std::runtime_error("disk gone");
                                             }),
               std::runtime_error);
  EXPECT_EQ(services.files->readFile(path), "old content");
  EXPECT_FALSE(services.files->fileExists(temporary)) << "the temporary file goes again";

  platform::writeFileAtomically(path, "new content", 0644);
  EXPECT_EQ(services.files->readFile(path), "new content");
  EXPECT_EQ(services.files->folderFiles(folder.path()), std::vector<std::string>{"Plan.dft"});
}

// The new file is made with CREATE_NEW and FILE_FLAG_OPEN_REPARSE_POINT: a file, a folder or a link
// (made from the Linux side) already at its name refuses it, and nothing is written through the link.
TEST_F(Win32Files, CopyToNewFileNeverTakesAnExistingEntryNorFollowsALink) {
  const char* tree = std::getenv("SORVANE_LINK_TREE");
  ASSERT_NE(tree, nullptr) << "made by the test win32_link_tree_setup";
  const std::string linkedFile = std::string(tree) + "\\Top\\Sub\\a.dft";
  const std::string from = write(folder.file("Plan.dft"), "copied");
  for (const std::string& taken :
       {linkedFile, std::string(tree) + "\\Top\\FileLink", std::string(tree) + "\\Top\\Dangling",
        std::string(tree) + "\\Top\\Sub\\Back"}) {
    SCOPED_TRACE(taken);
    try {
      services.files->copyToNewFile(from, taken);
      ADD_FAILURE() << "copied onto an existing entry";
    } catch (const platform::ServiceError& error) {
      EXPECT_EQ(error.number(), platform::errors::fileExists) << error.description();
    }
  }
  EXPECT_EQ(services.files->readFile(linkedFile), "") << "the link's target is untouched";
  // Wine shows a Linux link to a file as that file, without the reparse point that Windows shows.
  EXPECT_TRUE(services.files->isLink(std::string(tree) + "\\Top\\Sub\\Back"));
  EXPECT_FALSE(services.files->isLink(linkedFile));

  // A name of 250 characters, as a draft may have: its copy and its atomic replace (whose temporary name
  // is cut to fit) both work, and each keeps the date it is given.
  const std::string longName = folder.file(std::string(246, 'W') + ".dft");
  services.files->copyToNewFile(from, longName);
  EXPECT_EQ(services.files->readFile(longName), "copied");
  EXPECT_EQ(services.files->dateLastModified(longName), services.files->dateLastModified(from));
  const auto date = std::chrono::system_clock::time_point(std::chrono::seconds(1'600'000'000)) +
                    std::chrono::microseconds(123'456);
  services.files->replaceFile(longName, "put back", date);
  EXPECT_EQ(services.files->readFile(longName), "put back");
  EXPECT_EQ(services.files->dateLastModified(longName), date);
  EXPECT_EQ(services.files->folderFiles(folder.path()).size(), 2u) << "no temporary left";
}

TEST_F(Win32Files, WalkTakesUnicodeNamesAndPathsLongerThanMaxPath) {
  const std::string unicode = folder.file("Zeichnungen \u00c4\u00d6\u00dc \u6f22\u5b57 \U0001F4D0");
  services.files->createFolder(unicode);
  write(unicode + "\\Gr\u00f6\u00dfe.dft", "x");
  std::string deep = unicode;
  while (deep.size() < 300) {
    deep += "\\Ordner mit langem Namen";
    services.files->createFolder(deep);
  }
  const std::string deepDraft = write(deep + "\\Tief.DFT", "y");
  EXPECT_EQ(services.files->readFile(deepDraft), "y");

  clsDirectory directory(services);
  std::shared_ptr<PathList> folders;
  std::string pattern = "*";
  std::int32_t number = 0;
  bool keyed = true;
  ASSERT_TRUE(directory.sammleUnterverzeichnisse(folder.path(), folders, pattern, number, keyed));
  EXPECT_TRUE(folders->containsKey(unicode));
  EXPECT_TRUE(folders->containsKey(deep));
  std::shared_ptr<PathList> drafts;
  ASSERT_TRUE(directory.sammleDateien(deep, drafts, "*.dft", 0, 0));
  EXPECT_TRUE(drafts->containsKey(deepDraft));
  drafts.reset();
  ASSERT_TRUE(directory.sammleDateien(unicode, drafts, "*.dft", 0, 0));
  EXPECT_TRUE(drafts->containsKey(unicode + "\\Gr\u00f6\u00dfe.dft"));

  services.files->deleteFolder(unicode);
  EXPECT_FALSE(services.files->folderExists(unicode));
}

TEST_F(Win32Files, WalkEntersALinkBackToItsStartOnce) {
  const char* tree = std::getenv("SORVANE_LINK_TREE");
  ASSERT_NE(tree, nullptr) << "made by the test win32_link_tree_setup";
  const std::string top = std::string(tree) + "\\Top";
  const std::int32_t attributes = services.directories->attributes(top + "\\Sub\\Back");
  EXPECT_NE(attributes & 16, 0) << "a folder";
  EXPECT_NE(attributes & 1024, 0) << "a reparse point";
  EXPECT_EQ(services.directories->identity(top + "\\Sub\\Back"), services.directories->identity(top));

  clsDirectory directory(services);
  std::shared_ptr<PathList> folders;
  std::string pattern = "*";
  std::int32_t number = 0;
  bool keyed = false;
  ASSERT_TRUE(directory.sammleUnterverzeichnisse(top, folders, pattern, number, keyed));
  EXPECT_EQ(std::vector<std::string>(folders->begin(), folders->end()),
            (std::vector<std::string>{top + "\\Sub", top + "\\Sub\\Back"}));
}

// The file's identity is its folder's with its name: a file reached through a folder link, or named by
// itself through one, is taken once, by the first path; the others are passed over.
TEST_F(Win32Files, ACollectionTakesAFileReachedThroughAFolderLinkOnce) {
  const char* tree = std::getenv("SORVANE_LINK_TREE");
  ASSERT_NE(tree, nullptr) << "made by the test win32_link_tree_setup";
  const std::string top = std::string(tree) + "\\Top";
  clsDirectory directory(services);
  FileCollection collection("*.dft");
  std::shared_ptr<PathList> drafts = newPathList();
  EXPECT_TRUE(directory.takeFile(top + "\\Sub\\Back\\Sub\\A.DFT", *drafts, collection));
  std::shared_ptr<PathList> folders = newPathList();
  folders->add(top, top);
  std::string pattern = "*.*";
  std::int32_t number = 0;
  bool keyed = true;
  ASSERT_TRUE(directory.sammleUnterverzeichnisse(top, folders, pattern, number, keyed, &collection));
  for (const std::string& folder : *folders)
    directory.sammleDateien(folder, drafts, "*.dft", 0, 0, &collection);

  EXPECT_EQ(std::vector<std::string>(drafts->begin(), drafts->end()),
            (std::vector<std::string>{top + "\\Sub\\Back\\Sub\\A.DFT", top + "\\t.dft"}));
  std::map<std::string, std::string> passedOver;
  for (const FileCollection::SameFile& same : collection.passedOver())
    passedOver[same.path] = same.takenPath;
  EXPECT_EQ(passedOver, (std::map<std::string, std::string>{
                            {top + "\\Sub\\a.dft", top + "\\Sub\\Back\\Sub\\A.DFT"},
                            {top + "\\Sub\\Back\\t.dft", top + "\\t.dft"},
                        }));
}

TEST_F(Win32Files, LogRefusesALinkAndKeepsOthersFromDeletingIt) {
  const char* tree = std::getenv("SORVANE_LINK_TREE");
  ASSERT_NE(tree, nullptr);
  EXPECT_THROW(services.files->openForAppend(std::string(tree) + "\\Top\\Sub\\Back"), platform::ServiceError);

  const std::string log = folder.file("Sorvane.log");
  auto file = services.files->openForAppend(log);
  file->write("line\r\n");
  EXPECT_EQ(services.files->readFile(log), "line\r\n") << "others may read it";
  EXPECT_THROW(services.files->deleteFile(log), platform::ServiceError);
  file->close();
  services.files->deleteFile(log);
}

}  // namespace
