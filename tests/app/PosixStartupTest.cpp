// Start-up with the POSIX temporary folder, which has rules of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "WindowFixture.h"
#include "platform/posix/PosixFileSystem.h"
#include "tests/common/ScopedEnvironment.h"

namespace {

class PosixStartup : public WindowFixture {};

TEST_F(PosixStartup, RefusedTemporaryFolderIsNamedWithItsReasonWhenARunOpensTheLog) {
  const std::string sharedTemp = makeFolder("shared-tmp");
  const std::string privateFolder = sharedTemp + "/sorvane-" + std::to_string(::getuid());
  // Puts a link where the private folder is expected; its name ends in the user's number, hence
  // getuid().
  std::filesystem::create_symlink(makeFolder("planted"), privateFolder);
  const sorvane_tests::ScopedEnvironment noRuntimeFolder("XDG_RUNTIME_DIR", std::nullopt);
  // Set before start(), so that the window gets this file system along with the other services.
  platform.services.files = std::make_shared<platform::posix::PosixFileSystem>(sharedTemp);
  start();
  // The empty path ends the run soon after the log has failed to open. The invPath message
  // therefore shows that the log error was reported without stopping the run.
  window().setText("frmPath", "");
  window().click("cmdStart");
  ASSERT_EQ(window().messages().size(), 1u);
  EXPECT_EQ(window().messages()[0].request.text,
            "Log Openerror Code: 70 Description: The folder \"" + privateFolder +
                "\" is not safe: it is a symbolic link\r\nLog suspended");
  EXPECT_EQ(messageLine(), "FormSV.invPath") << "the run goes on without a log";
}

}  // namespace
