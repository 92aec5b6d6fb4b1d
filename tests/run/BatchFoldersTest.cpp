#include "run/BatchFolders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RunFixture.h"

namespace {

using sorvane_tests::writeFile;

class Folders : public RunFixture {
 protected:
  std::vector<std::string> found() const {
    if (!folders.colDateien) return {};
    return {folders.colDateien->begin(), folders.colDateien->end()};
  }
  BatchFolders folders{platform.services, *texts, *observer};
};

TEST_F(Folders, TreeEntriesAddTheirSubfoldersAndEachDraftIsTakenOnce) {
  const std::string a = makeFolder("A");
  const std::string b = makeFolder("A/B");
  const std::string other = makeFolder("Other");
  writeFile(a + "/one.dft", "{}");
  writeFile(b + "/Two.DFT", "{}");
  writeFile(b + "/two.dft.bak", "{}");
  writeFile(other + "/three.dft", "{}");
  writeIni("[Folder]\n; comment\n" + a + "/*\n" + b + "\n" + root + "/missing\n" + other + " \\* remark\n" +
           a + "\n");
  observer->status = "earlier";

  ASSERT_TRUE(folders.leseOrdnerListe(ini, iniFile, false));
  EXPECT_EQ(folders.sMeldung, "");
  EXPECT_EQ(observer->status, "") << "the message line is cleared";
  EXPECT_EQ(found(), (std::vector<std::string>{a + "/one.dft", b + "/Two.DFT", other + "/three.dft"}));
  EXPECT_EQ(logLines(),
            (std::vector<std::string>{"", "", nls("modMain.dupPath", {b}),
                                      nls("modMain.noPath", {root + "/missing"}), " ", "modMain.logPathes",
                                      nls("modMain.procPath", {a + "/"}), nls("modMain.procPath", {b}),
                                      nls("modMain.procPath", {other}), nls("modMain.procPath", {a})}));
}

TEST_F(Folders, NoDraftOrAMissingConfigurationGivesEmpty) {
  makeFolder("A");
  writeIni("[Folder]\n" + root + "/A\n");
  for (const bool iniMissing : {false, true}) {
    EXPECT_FALSE(folders.leseOrdnerListe(ini, iniFile, iniMissing)) << iniMissing;
    EXPECT_EQ(folders.sMeldung, nls("modMain.Empty", {"[Folder]"}));
    EXPECT_EQ(folders.colDateien, nullptr);
  }
  // The missing configuration file is not read: the folder part of the log is that of the first call.
  EXPECT_EQ(logLines().size(), 5u);
}

TEST_F(Folders, AnEntryIsAddedOnceAndOnlyWhenItsFolderExists) {
  const std::string a = makeFolder("A");
  makeFolder("A/B");
  auto list = newPathList();
  EXPECT_TRUE(folders.nimmOrdnerAuf(a + "/*", list));
  EXPECT_FALSE(folders.nimmOrdnerAuf(a + "/B", list));
  EXPECT_FALSE(folders.nimmOrdnerAuf(root + "/none/*", list));
  EXPECT_TRUE(folders.nimmOrdnerAuf(a, list)) << "without the closing separator another folder text";
  EXPECT_EQ(std::vector<std::string>(list->begin(), list->end()),
            (std::vector<std::string>{a + "/", a + "/B", a}));
  EXPECT_EQ(logLines(), (std::vector<std::string>{nls("modMain.dupPath", {a + "/B"}),
                                                  nls("modMain.noPath", {root + "/none/"})}));
}

}  // namespace
