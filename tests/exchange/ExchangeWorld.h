#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edgesim/InProcessHost.h"
#include "edgesim/Instance.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "platform/testing/TestPlatform.h"
#include "support/clsNlsConv.h"
#include "support/clsSystem3.h"
#include "tests/common/TempFolder.h"
#include "tests/exchange/RecordingObserver.h"

using sorvane_tests::readFile;
using sorvane_tests::TempFolder;
using sorvane_tests::writeFile;

// EdgeSim running in this process, shared clipboard and fake clock, the exchange engine connected to it
// and given the test language texts and a recording observer, and the run log in a folder of its own.
class ExchangeWorld {
 public:
  // EdgeSim's commands take effect `commandLatencyMilliseconds` late on the fake clock.
  explicit ExchangeWorld(const std::string& versionText = "224.00.00.000",
                         std::int32_t commandLatencyMilliseconds = 0);
  ~ExchangeWorld();

  // A new engine on the services as they are now (after a test replaced one).
  void reconnect();

  // Opens a draft in EdgeSim as the user would; it becomes the active document. Gives the document.
  solidedge::Variant open(const std::string& path);
  // setTemplate and getNewBlocks with the template at `path`, opened first.
  solidedge::Variant takeTemplate(const std::string& path);

  // The log lines written so far, the folder of the world written as "<dir>" (withFolderPlaceholder).
  std::vector<std::string> logLines();
  // The text with the world's folder written as "<dir>" and the platform's separator after it as "/",
  // so that expected texts hold on every platform.
  std::string withFolderPlaceholder(std::string text) const;

  TempFolder folder;
  platform::testing::TestPlatform platform;
  std::shared_ptr<edgesim::Instance> instance;
  std::shared_ptr<clsNlsConv> nls;
  std::shared_ptr<clsSystem3> system;
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
  std::unique_ptr<clsSolidEdgeDraft> engine;

 private:
  std::shared_ptr<edgesim::InProcessHost> m_host;
  std::string m_logPath;
};
