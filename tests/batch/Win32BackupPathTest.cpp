#include <gtest/gtest.h>

#include <string>

#include "batch/safety/DraftBackup.h"
#include "platform/Factory.h"
#include "tests/common/TempFolder.h"

namespace {

// Windows paths below a backup folder: the drive letter or the server of a network path becomes the first
// folder, "/" is taken as "\", and the long-path prefix is not part of the draft's path.
TEST(Win32BackupPath, DrivesAndNetworkPathsFoldIntoFolderNames) {
  sorvane_tests::TempFolder folder{"sorvane-backup-path"};
  const auto files = platform::createServices().files;
  const std::string base = folder / "B";
  const DraftBackup backup(base, *files);
  const struct {
    const char* draft;
    const char* below;
  } cases[] = {
      {R"(C:\Zeichnungen\Welle.dft)", R"(C\Zeichnungen\Welle.dft)"},
      {R"(d:\a\..\b\.\Welle.dft)", R"(d\b\Welle.dft)"},
      {"C:/Zeichnungen/Baugruppe/Deckel.dft", R"(C\Zeichnungen\Baugruppe\Deckel.dft)"},
      {R"(\\server\share\Zeichnungen\Welle.dft)", R"(UNC\server\share\Zeichnungen\Welle.dft)"},
      {"//server/share/Welle.dft", R"(UNC\server\share\Welle.dft)"},
      {R"(\\?\C:\Zeichnungen\Welle.dft)", R"(C\Zeichnungen\Welle.dft)"},
      {R"(\\?\UNC\server\share\Welle.dft)", R"(UNC\server\share\Welle.dft)"},
      {R"(\\server\share\..\..\..\Welle.dft)", R"(UNC\Welle.dft)"},
  };
  for (const auto& test : cases)
    EXPECT_EQ(backup.backupPathOf(test.draft), base + "\\" + test.below) << test.draft;

  const DraftBackup onAShare(R"(\\backups\b\)", *files);
  EXPECT_EQ(onAShare.backupPathOf(R"(C:\x\Welle.dft)"), R"(\\backups\b\C\x\Welle.dft)");
}

}  // namespace
