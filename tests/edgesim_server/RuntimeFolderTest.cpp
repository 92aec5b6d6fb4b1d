/*
 * Points environment variables at folders below a private base and checks which socket path and
 * folder come out and with which permissions. The variables are set only for a scope, so each case
 * starts without the settings of the one before. Folders that are missing get created, while links
 * and folders of another user are refused.
 */
#include "edgesim/protocol/RuntimeFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/ServiceError.h"
#include "tests/common/Failures.h"
#include "tests/common/PrivateFolderFixture.h"
#include "tests/common/ScopedEnvironment.h"

namespace edgesim {
namespace {

using sorvane_tests::modeOf;
using sorvane_tests::refuses;
using sorvane_tests::ScopedEnvironment;

class RuntimeFolderTest : public sorvane_tests::PrivateFolderFixture {};

TEST_F(RuntimeFolderTest, SocketFollowsTheEnvironment) {
  {
    const ScopedEnvironment socket("EDGESIM_SOCKET", (base / "own/es.sock").c_str());
    EXPECT_EQ(socketPath(), base / "own/es.sock");
    EXPECT_EQ(runtimeFolder(), base / "own");
    EXPECT_EQ(modeOf(base / "own"), 0700u);
  }
  {
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", base.path().c_str());
    EXPECT_EQ(socketPath(), base / "EdgeSim/socket");
    EXPECT_EQ(modeOf(base / "EdgeSim"), 0700u);
  }
  // A relative path is refused, as it would depend on the current directory.
  const ScopedEnvironment relative("EDGESIM_SOCKET", "relative/socket");
  EXPECT_THROW(socketPath(), platform::ServiceError);
}

TEST_F(RuntimeFolderTest, RuntimeFolderRefusesALinkAndAForeignFolder) {
  std::filesystem::create_directory(base / "target");
  std::filesystem::create_directory_symlink(base / "target", base / "linked");
  const ScopedEnvironment linked("EDGESIM_SOCKET", (base / "linked/socket").c_str());
  EXPECT_TRUE(refuses([] { runtimeFolder(); }));

  std::filesystem::create_directory(base / "foreign");
  // Giving a folder away takes root rights, and without them the test stops here.
  ASSERT_EQ(::chown((base / "foreign").c_str(), 12345, 12345), 0);
  ::chmod((base / "foreign").c_str(), 0755);
  const ScopedEnvironment foreign("EDGESIM_SOCKET", (base / "foreign/socket").c_str());
  EXPECT_TRUE(refuses([] { socketPath(); }));
  // The refusal must leave the folder's mode as it was.
  EXPECT_EQ(modeOf(base / "foreign"), 0755u);
}

}  // namespace
}  // namespace edgesim
