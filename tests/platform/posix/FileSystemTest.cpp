#include "platform/posix/PosixFileSystem.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "platform/posix/PosixProcessService.h"
#include "tests/common/Failures.h"
#include "tests/common/TempFolder.h"

namespace platform::posix {
namespace {

using sorvane_tests::readFile;
using sorvane_tests::serviceErrorNumber;
using sorvane_tests::TempFolder;
using ::testing::UnorderedElementsAre;

// Runs `body` in a child process that ignores the write signals and may write files of 100 bytes at most;
// how the child ended: "exit N" with what `body` gave (3 when it threw), or "signal N".
std::string exitOfChildWithFileSizeLimit(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return "no child";
  if (child == 0) {
    ignoreWriteSignals();
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int code = 3;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return "not waited for";
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

class FileSystemTest : public ::testing::Test {
 protected:
  TempFolder folder;
  PosixFileSystem files;
};

TEST_F(FileSystemTest, ExistenceTellsFilesFromFolders) {
  const auto file = folder.write("a.dft", "x");
  EXPECT_TRUE(files.fileExists(file));
  EXPECT_FALSE(files.folderExists(file));
  EXPECT_TRUE(files.folderExists(folder.path()));
  EXPECT_FALSE(files.fileExists(folder.path()));
  EXPECT_FALSE(files.fileExists(""));
  EXPECT_FALSE(files.folderExists(""));
  EXPECT_FALSE(files.fileExists(folder / "missing"));
  EXPECT_FALSE(files.fileExists(file + "/below"));
}

TEST_F(FileSystemTest, SameFileGoesByIdentityNotBySpelling) {
  std::filesystem::create_directory(folder / "Sub");
  const auto file = folder.write("Sub/Vorlage.dft", "x");
  folder.write("Sub/vorlage.dft", "x");  // same content, another file
  const auto link = folder / "Link";
  ASSERT_EQ(::symlink((folder / "Sub").c_str(), link.c_str()), 0);
  const struct {
    std::string other;
    bool same;
  } cases[] = {
      {file, true},
      {link + "/Vorlage.dft", true},
      {folder / "Sub//Vorlage.dft", true},
      {folder / "Sub/./Vorlage.dft", true},
      {folder / "Link/../Sub/Vorlage.dft", true},
      {folder / "Sub/vorlage.dft", false},  // letter case makes another file here
      {folder / "Sub/VORLAGE.dft", false},  // missing, and another text
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(files.sameFile(file, c.other), c.same) << c.other;
  EXPECT_TRUE(files.sameFile(folder / "missing", folder / "missing"));
  EXPECT_FALSE(files.sameFile(folder / "missing", folder / "./missing"));
}

TEST_F(FileSystemTest, SizeAndDateOfFiles) {
  const auto file = folder.write("a.dft", "12345");
  EXPECT_EQ(files.fileSize(file), 5u);
  const auto age = std::chrono::system_clock::now() - files.dateLastModified(file);
  EXPECT_LT(std::chrono::abs(age), std::chrono::hours(1));
  EXPECT_EQ(serviceErrorNumber([&] { files.fileSize(folder / "missing"); }), errors::fileNotFound);
  EXPECT_EQ(serviceErrorNumber([&] { files.fileSize(folder.path()); }), errors::fileNotFound);
  EXPECT_EQ(serviceErrorNumber([&] { files.dateLastModified(folder / "no/such"); }), errors::pathNotFound);
}

TEST_F(FileSystemTest, DeleteFileRemovesReadOnlyFilesButNotFolders) {
  const auto file = folder.write("ro.dft", "x");
  ::chmod(file.c_str(), 0444);
  files.deleteFile(file);
  EXPECT_FALSE(files.fileExists(file));
  EXPECT_EQ(serviceErrorNumber([&] { files.deleteFile(file); }), errors::fileNotFound);
  EXPECT_EQ(serviceErrorNumber([&] { files.deleteFile(folder.path()); }), errors::fileNotFound);
}

TEST_F(FileSystemTest, DeleteFolderRemovesAllContentWithoutFollowingLinks) {
  const TempFolder outside;
  const auto kept = outside.write("kept.txt", "keep");
  std::filesystem::create_directories(folder / "tree/sub/deeper");
  folder.write("tree/sub/deeper/ro.txt", "x");
  ::chmod((folder / "tree/sub/deeper/ro.txt").c_str(), 0444);
  ::chmod((folder / "tree/sub/deeper").c_str(), 0555);
  std::filesystem::create_directory_symlink(outside.path(), folder / "tree/link");
  files.deleteFolder(folder / "tree/");
  EXPECT_FALSE(std::filesystem::exists(folder / "tree"));
  EXPECT_TRUE(files.fileExists(kept));
  EXPECT_EQ(serviceErrorNumber([&] { files.deleteFolder(folder / "tree"); }), errors::fileNotFound);
  EXPECT_EQ(serviceErrorNumber([&] { files.deleteFolder(folder.write("f", "")); }), errors::pathNotFound);
}

TEST_F(FileSystemTest, MoveFailsWhenTargetExistsOrSourceIsMissing) {
  const auto from = folder.write("a.dft", "a");
  const auto to = folder.write("b.dft", "b");
  EXPECT_EQ(serviceErrorNumber([&] { files.moveFile(from, to); }), errors::fileExists);
  EXPECT_EQ(readFile(to), "b");
  EXPECT_EQ(serviceErrorNumber([&] { files.moveFile(folder / "missing", folder / "c"); }),
            errors::fileNotFound);
  files.moveFile(from, folder / "c.dft");
  EXPECT_FALSE(files.fileExists(from));
  EXPECT_EQ(readFile(folder / "c.dft"), "a");
}

TEST_F(FileSystemTest, CopyOverwritesOnlyWhenAskedAndNeverOntoItself) {
  const auto from = folder.write("a.dft", "new");
  const auto to = folder.write("b.dft", "old content");
  EXPECT_EQ(serviceErrorNumber([&] { files.copyFile(from, to, false); }), errors::fileExists);
  EXPECT_EQ(readFile(to), "old content");
  files.copyFile(from, to, true);
  EXPECT_EQ(readFile(to), "new");
  EXPECT_EQ(serviceErrorNumber([&] { files.copyFile(from, from, true); }), errors::permissionDenied);
  EXPECT_EQ(readFile(from), "new");
  EXPECT_EQ(serviceErrorNumber([&] { files.copyFile(folder / "missing", to, true); }), errors::fileNotFound);
  EXPECT_EQ(serviceErrorNumber([&] { files.copyFile(from, folder / "no/such/x", true); }),
            errors::pathNotFound);
}

// Whatever is at the new file's name already is neither reused nor followed, and stays as it was.
TEST_F(FileSystemTest, CopyToNewFileNeverTakesAnExistingEntryNorFollowsALink) {
  const auto from = folder.write("a.dft", "copied");
  ::chmod(from.c_str(), 0640);
  std::filesystem::last_write_time(from, std::filesystem::last_write_time(from) - std::chrono::hours(5));
  const auto victim = folder.write("victim", "kept");
  std::filesystem::create_directory(folder / "folder");
  std::filesystem::create_symlink(victim, folder / "link");
  std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
  for (const char* taken : {"victim", "folder", "link", "dangling"}) {
    EXPECT_EQ(serviceErrorNumber([&] { files.copyToNewFile(from, folder / taken); }), errors::fileExists)
        << taken;
  }
  EXPECT_EQ(readFile(victim), "kept");
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));

  const auto to = folder / "b.dft";
  files.copyToNewFile(from, to);
  EXPECT_EQ(readFile(to), "copied");
  EXPECT_EQ(files.dateLastModified(to), files.dateLastModified(from));
  EXPECT_EQ(sorvane_tests::modeOf(to), 0640u);
  EXPECT_EQ(serviceErrorNumber([&] { files.copyToNewFile(folder / "missing", folder / "c"); }),
            errors::fileNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder / "c"));
}

TEST_F(FileSystemTest, IsLinkTellsTheEntryItselfWhereverItLeads) {
  const auto file = folder.write("a.dft", "");
  std::filesystem::create_symlink(file, folder / "link");
  std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
  std::filesystem::create_directory_symlink(folder.path(), folder / "folder-link");
  EXPECT_TRUE(files.isLink(folder / "link"));
  EXPECT_TRUE(files.isLink(folder / "dangling"));
  EXPECT_TRUE(files.isLink(folder / "folder-link"));
  EXPECT_FALSE(files.isLink(file));
  EXPECT_FALSE(files.isLink(folder.path()));
  EXPECT_FALSE(files.isLink(folder / "missing"));
}

// The replace is the atomic writer's: the whole new content or the old file, never a part; the new content
// gets the given date. In a child process, which lowers its file-size limit below the new content.
TEST_F(FileSystemTest, ReplaceFileGivesTheWholeContentDatedAsAskedOrLeavesTheFile) {
  const auto file = folder.write("a.dft", "old");
  ::chmod(file.c_str(), 0604);
  const auto date = std::chrono::system_clock::time_point(std::chrono::seconds(1'600'000'000)) +
                    std::chrono::nanoseconds(123'456'789);
  files.replaceFile(file, "new content", date);
  EXPECT_EQ(readFile(file), "new content");
  EXPECT_EQ(files.dateLastModified(file), date);
  EXPECT_EQ(sorvane_tests::modeOf(file), 0604u);

  EXPECT_EQ(exitOfChildWithFileSizeLimit([&] {
              try {
                files.replaceFile(file, std::string(200, 'x'), date);
              } catch (const ServiceError&) {
                return 0;
              }
              return 1;
            }),
            "exit 0");
  EXPECT_EQ(readFile(file), "new content");
  EXPECT_THAT(files.folderFiles(folder.path()), UnorderedElementsAre("a.dft")) << "no temporary left";
}

TEST_F(FileSystemTest, CreateFolderNeedsParentAndFailsWhenPresent) {
  files.createFolder(folder / "new");
  EXPECT_TRUE(files.folderExists(folder / "new"));
  EXPECT_EQ(serviceErrorNumber([&] { files.createFolder(folder / "new"); }), errors::fileExists);
  EXPECT_EQ(serviceErrorNumber([&] { files.createFolder(folder / "a/b"); }), errors::pathNotFound);
}

TEST_F(FileSystemTest, ListsFilesAndSubfoldersByName) {
  folder.write("a.dft", "");
  folder.write("B.DFT", "");
  std::filesystem::create_directory(folder / "x.dft");
  std::filesystem::create_directory(folder / "sub");
  std::filesystem::create_symlink(folder / "gone", folder / "dangling");
  EXPECT_THAT(files.folderFiles(folder.path()), UnorderedElementsAre("a.dft", "B.DFT"));
  EXPECT_THAT(files.subFolders(folder.path()), UnorderedElementsAre("x.dft", "sub"));
  EXPECT_EQ(serviceErrorNumber([&] { files.folderFiles(folder / "missing"); }), errors::pathNotFound);
  EXPECT_TRUE(files.drives().empty());
  EXPECT_EQ(files.driveName("/home/u/a.dft"), "");
}

TEST_F(FileSystemTest, AppendCreatesPrivateFileAndRefusesLinks) {
  const auto log = folder / "Sorvane.log";
  {
    auto file = files.openForAppend(log);
    file->write("one\n");
    file->close();
    file->close();
  }
  files.openForAppend(log)->write("two\n");
  EXPECT_EQ(readFile(log), "one\ntwo\n");
  struct stat status {};
  ASSERT_EQ(::stat(log.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  const auto victim = folder.write("victim", "untouched");
  std::filesystem::create_symlink(victim, folder / "planted.log");
  EXPECT_EQ(serviceErrorNumber([&] { files.openForAppend(folder / "planted.log"); }),
            errors::permissionDenied);
  EXPECT_EQ(readFile(victim), "untouched");
  EXPECT_EQ(serviceErrorNumber([&] { files.openForAppend(folder / "no/such.log"); }), errors::pathNotFound);
}

TEST_F(FileSystemTest, AnOpenAppendFileIsHeldAgainstDeletesAndOtherWriters) {
  const auto log = folder / "Sorvane.log";
  auto writer = files.openForAppend(log);
  writer->write("run under way\n");
  PosixFileSystem secondCopy;
  EXPECT_EQ(serviceErrorNumber([&] { secondCopy.deleteFile(log); }), errors::permissionDenied);
  EXPECT_EQ(serviceErrorNumber([&] { secondCopy.openForAppend(log); }), errors::permissionDenied);
  writer->write("still logging\n");
  EXPECT_EQ(readFile(log), "run under way\nstill logging\n");

  writer->close();
  EXPECT_EQ(serviceErrorNumber([&] { secondCopy.deleteFile(log); }), 0);
  EXPECT_FALSE(std::filesystem::exists(log));
}

// In a child process, which lowers its file-size limit: a write beyond it fails with EFBIG and the process
// goes on; a command it starts has SIGPIPE and SIGXFSZ back at their defaults.
TEST_F(FileSystemTest, WriteBeyondTheFileSizeLimitFailsAndTheProcessGoesOn) {
  const auto log = folder / "Sorvane.log";
  const auto ignored = folder / "ignored";
  ASSERT_EQ(exitOfChildWithFileSizeLimit([&] {
              auto file = files.openForAppend(log);
              file->write(std::string(60, 'a'));
              try {
                file->write(std::string(60, 'b'));
                return 1;
              } catch (const ServiceError& error) {
                if (error.description().find("File too large") == std::string::npos) return 2;
              }
              PosixProcessService processes;
              const auto id = processes.start("grep SigIgn /proc/self/status > '" + ignored + "'");
              int status = 0;
              ::waitpid(static_cast<pid_t>(id), &status, 0);
              return 0;
            }),
            "exit 0");
  EXPECT_EQ(std::filesystem::file_size(log), 100u) << "the part that fits is written";
  const std::string mask = readFile(ignored);
  ASSERT_EQ(mask.rfind("SigIgn:", 0), 0u) << mask;
  const auto ignoredSignals = std::stoull(mask.substr(7), nullptr, 16);
  EXPECT_EQ(ignoredSignals & ((1ULL << (SIGPIPE - 1)) | (1ULL << (SIGXFSZ - 1))), 0u) << mask;
}

TEST_F(FileSystemTest, ReadFileGivesBytes) {
  const std::string bytes("a\0\xFF\r\n", 5);
  EXPECT_EQ(files.readFile(folder.write("b", bytes)), bytes);
  EXPECT_EQ(serviceErrorNumber([&] { files.readFile(folder / "missing"); }), errors::fileNotFound);
}

}  // namespace
}  // namespace platform::posix
