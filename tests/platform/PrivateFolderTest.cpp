#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "platform/posix/PosixFileSystem.h"

namespace platform {
namespace {

using tests::ScopedEnvironment;
using tests::TempFolder;

mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

bool refuses(const std::function<void()>& action) {
  try {
    action();
  } catch (const ServiceError& error) {
    return error.number() == errors::permissionDenied;
  }
  return false;
}

class PrivateFolderTest : public ::testing::Test {
 protected:
  TempFolder base;
  ScopedEnvironment noRuntime{"XDG_RUNTIME_DIR", nullptr};
  ScopedEnvironment noSocket{"EDGESIM_SOCKET", nullptr};
};

TEST_F(PrivateFolderTest, TempFolderIsCreatedPrivate) {
  // The trailing slash must not turn into a double one in the result.
  posix::PosixFileSystem files(base.path() + "/");
  const std::string expected = base / ("sorvane-" + std::to_string(::getuid()));
  EXPECT_EQ(files.tempFolder(), expected);
  EXPECT_EQ(modeOf(expected), 0700u);
  ::chmod(expected.c_str(), 0755);
  // The folder now exists with mode 0755; asking again has to narrow it back to 0700.
  EXPECT_EQ(files.tempFolder(), expected);
  EXPECT_EQ(modeOf(expected), 0700u);
}

TEST_F(PrivateFolderTest, TempFolderRefusesALinkAndAForeignFolder) {
  posix::PosixFileSystem files(base.path());
  const std::string temp = base / ("sorvane-" + std::to_string(::getuid()));
  std::filesystem::create_directory(base / "elsewhere");
  // The link leads to a folder of the same user and is refused all the same, so being a link is
  // reason enough.
  std::filesystem::create_directory_symlink(base / "elsewhere", temp);
  EXPECT_TRUE(refuses([&] { files.tempFolder(); }));

  // This removes the link and not the folder behind it, which frees the name for a real folder.
  std::filesystem::remove(temp);
  std::filesystem::create_directory(temp);
  // Giving a folder to another user takes root rights, so without them the test stops here.
  ASSERT_EQ(::chown(temp.c_str(), 12345, 12345), 0) << "the tests run as root";
  EXPECT_TRUE(refuses([&] { files.tempFolder(); }));
}

TEST_F(PrivateFolderTest, TempFolderPrefersTheRuntimeFolder) {
  std::filesystem::create_directory(base / "run");
  // The runtime folder is used as it stands, without a "sorvane-" subfolder and without its
  // trailing slash.
  const ScopedEnvironment runtime("XDG_RUNTIME_DIR", (base / "run/").c_str());
  EXPECT_EQ(posix::PosixFileSystem(base.path()).tempFolder(), base / "run");
}

TEST_F(PrivateFolderTest, SocketFollowsTheEnvironment) {
  {
    const ScopedEnvironment socket("EDGESIM_SOCKET", (base / "own/es.sock").c_str());
    EXPECT_EQ(edgeSimSocketPath(), base / "own/es.sock");
    EXPECT_EQ(edgeSimRuntimeFolder(), base / "own");
    EXPECT_EQ(modeOf(base / "own"), 0700u);
  }
  {
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", base.path().c_str());
    EXPECT_EQ(edgeSimSocketPath(), base / "EdgeSim/socket");
    EXPECT_EQ(modeOf(base / "EdgeSim"), 0700u);
  }
  const ScopedEnvironment relative("EDGESIM_SOCKET", "relative/socket");
  EXPECT_THROW(edgeSimSocketPath(), ServiceError);
}

TEST_F(PrivateFolderTest, RuntimeFolderRefusesALinkAndAForeignFolder) {
  std::filesystem::create_directory(base / "target");
  std::filesystem::create_directory_symlink(base / "target", base / "linked");
  const ScopedEnvironment linked("EDGESIM_SOCKET", (base / "linked/socket").c_str());
  EXPECT_TRUE(refuses([] { edgeSimRuntimeFolder(); }));

  std::filesystem::create_directory(base / "foreign");
  ASSERT_EQ(::chown((base / "foreign").c_str(), 12345, 12345), 0);
  ::chmod((base / "foreign").c_str(), 0755);
  const ScopedEnvironment foreign("EDGESIM_SOCKET", (base / "foreign/socket").c_str());
  EXPECT_TRUE(refuses([] { edgeSimSocketPath(); }));
  EXPECT_EQ(modeOf(base / "foreign"), 0755u);
}

TEST(Factory, PlatformFacts) {
  EXPECT_FALSE(pathsIgnoreCase());
  EXPECT_EQ(folderSeparator(), '/');
  EXPECT_TRUE(std::filesystem::exists(executableFolder() + "/platform_tests"));
  const Services services = createServices();
  EXPECT_TRUE(services.files && services.profile && services.settings && services.directories &&
              services.processes && services.clock && services.locale && services.clipboard);
  EXPECT_FALSE(services.window);
}

}  // namespace
}  // namespace platform
