#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "platform/posix/PosixFileSystem.h"
#include "tests/common/Failures.h"
#include "tests/common/PrivateFolderFixture.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace platform {
namespace {

using sorvane_tests::modeOf;
using sorvane_tests::readFile;
using sorvane_tests::refuses;
using sorvane_tests::ScopedEnvironment;
using sorvane_tests::TempFolder;

class PrivateFolderTest : public sorvane_tests::PrivateFolderFixture {};

TEST_F(PrivateFolderTest, TempFolderIsCreatedPrivate) {
  posix::PosixFileSystem files(base.path() + "/");
  const std::string expected = base / ("sorvane-" + std::to_string(::getuid()));
  EXPECT_EQ(files.tempFolder(), expected);
  EXPECT_EQ(modeOf(expected), 0700u);
  ::chmod(expected.c_str(), 0755);
  EXPECT_EQ(files.tempFolder(), expected);
  EXPECT_EQ(modeOf(expected), 0700u);
}

TEST_F(PrivateFolderTest, TempFolderRefusesALinkAndAForeignFolder) {
  posix::PosixFileSystem files(base.path());
  const std::string temp = base / ("sorvane-" + std::to_string(::getuid()));
  std::filesystem::create_directory(base / "elsewhere");
  std::filesystem::create_directory_symlink(base / "elsewhere", temp);
  EXPECT_TRUE(refuses([&] { files.tempFolder(); }));

  std::filesystem::remove(temp);
  std::filesystem::create_directory(temp);
  ASSERT_EQ(::chown(temp.c_str(), 12345, 12345), 0) << "the tests run as root";
  EXPECT_TRUE(refuses([&] { files.tempFolder(); }));
}

TEST_F(PrivateFolderTest, TempFolderPrefersTheRuntimeFolder) {
  std::filesystem::create_directory(base / "run");
  const ScopedEnvironment runtime("XDG_RUNTIME_DIR", (base / "run/").c_str());
  EXPECT_EQ(posix::PosixFileSystem(base.path()).tempFolder(), base / "run");
}

TEST(Factory, PlatformFacts) {
  EXPECT_FALSE(pathsIgnoreCase());
  EXPECT_EQ(folderSeparator(), '/');
  EXPECT_TRUE(std::filesystem::exists(executableFolder() + "/platform_tests"));
  const Services services = createServices();
  EXPECT_TRUE(services.files && services.profile && services.settings && services.directories &&
              services.processes && services.clock && services.locale && services.clipboard);
  EXPECT_FALSE(services.window);
  // Without a shared folder the clipboard is this process's own; with one, the file in that folder.
  services.clipboard->write("own");
  EXPECT_EQ(services.clipboard->read(), "own");
  const TempFolder shared;
  const Services sharing = createServices("SorvaneTest", [&] { return shared.path(); });
  sharing.clipboard->write("shared");
  EXPECT_EQ(readFile(shared / "clipboard"), "shared");
}

}  // namespace
}  // namespace platform
