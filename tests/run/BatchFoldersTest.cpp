/*
 * Writes drafts and configuration files into a scratch folder, lets the folder list be read from
 * them, and compares the drafts found, the message and the exact log lines. leseOrdnerListe reads
 * a whole list and leaves its results in colDateien and sMeldung; nimmOrdnerAuf is also tried
 * alone, on a list the test owns.
 */
#include "run/BatchFolders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RunFixture.h"

namespace {

using sorvane_tests::writeFile;

class Folders : public RunFixture {
 protected:
  std::vector<std::string> found() const {
    // The collection is null when no draft was found, so it is tested before it is read.
    if (!folders.colDateien) return {};
    return {folders.colDateien->begin(), folders.colDateien->end()};
  }
  // The base class is constructed first, so texts and observer are already set when they are
  // dereferenced here.
  BatchFolders folders{platform.services, *texts, *observer};
};

TEST_F(Folders, TreeEntriesAddTheirSubfoldersAndEachDraftIsTakenOnce) {
  const std::string a = makeFolder("A");
  const std::string b = makeFolder("A/B");
  const std::string other = makeFolder("Other");
  writeFile(a + native("/one.dft"), "{}");
  writeFile(b + native("/Two.DFT"), "{}");
  writeFile(b + native("/two.dft.bak"), "{}");
  writeFile(other + native("/three.dft"), "{}");
  writeIni("[Folder]\n; comment\n" + a + native("/*\n") + b + "\n" + root + native("/missing\n") + other +
           " \\* remark\n" + a + "\n");
  observer->status = "earlier";

  ASSERT_TRUE(folders.leseOrdnerListe(ini, iniFile, false));
  EXPECT_EQ(folders.sMeldung, "");
  EXPECT_EQ(observer->status, "") << "the message line is cleared";
  EXPECT_EQ(found(), (std::vector<std::string>{a + native("/one.dft"), b + native("/Two.DFT"),
                                               other + native("/three.dft")}));
  EXPECT_EQ(logLines(),
            (std::vector<std::string>{
                "", "", nls("modMain.dupPath", {b}), nls("modMain.noPath", {root + native("/missing")}), " ",
                "modMain.logPathes", nls("modMain.procPath", {a + native("/")}), nls("modMain.procPath", {b}),
                nls("modMain.procPath", {other}), nls("modMain.procPath", {a})}));
}

TEST_F(Folders, NoDraftOrAMissingConfigurationGivesEmpty) {
  makeFolder("A");
  writeIni("[Folder]\n" + root + native("/A\n"));
  // Both passes must give the same message: first for a folder without drafts, then for a
  // configuration flagged as missing.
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
  EXPECT_TRUE(folders.nimmOrdnerAuf(a + native("/*"), list));
  EXPECT_FALSE(folders.nimmOrdnerAuf(a + native("/B"), list));
  EXPECT_FALSE(folders.nimmOrdnerAuf(root + native("/none/*"), list));
  EXPECT_TRUE(folders.nimmOrdnerAuf(a, list)) << "without the closing separator another folder text";
  EXPECT_EQ(std::vector<std::string>(list->begin(), list->end()),
            (std::vector<std::string>{a + native("/"), a + native("/B"), a}));
  EXPECT_EQ(logLines(), (std::vector<std::string>{nls("modMain.dupPath", {a + native("/B")}),
                                                  nls("modMain.noPath", {root + native("/none/")})}));
}

}  // namespace
