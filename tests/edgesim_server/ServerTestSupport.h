#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "edgesim/Instance.h"
#include "edgesim/client/Connection.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/client/ServerProcess.h"
#include "edgesim/server/Server.h"
#include "solidedge/automation/Failure.h"
#include "tests/common/Failures.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitUntil.h"

namespace edgesim::testing {

// A private folder under /tmp (short, so socket paths fit), removed with everything in it.
class TempFolder : public sorvane_tests::TempFolder {
 public:
  TempFolder() : sorvane_tests::TempFolder("edgesim-server", "/tmp") {}
};

// A small valid draft: one working sheet on one background sheet.
inline std::string writeDraft(const std::string& path) {
  std::ofstream(path) << R"({"edgesim": 2, "type": 2, "units": "mm",
    "properties": [{"name": "SummaryInformation", "properties": [{"name": "Template", "id": 7, "value": "Normal.dft"}]}],
    "blocks": [],
    "sections": {
      "working": [{"name": "Sheet1", "background": "A3", "form": 31, "width": 0.42, "height": 0.297,
                   "layers": [{"name": "Default", "show": true}], "objects": []}],
      "background": [{"name": "A3", "form": 31, "width": 0.42, "height": 0.297,
                      "layers": [{"name": "Default", "show": true}], "objects": []}]},
    "activeSheet": "Sheet1"})";
  return path;
}

using sorvane_tests::waitUntil;

// Waits, bounded, until the spawned EdgeSim `process` answers at `socket`; gives false when it exits first
// or never answers.
inline bool answers(const std::string& socket, client::ServerProcess& process) {
  const bool answering = waitUntil([&] {
    try {
      return client::Connection::open(socket)->serverProcessId() == process.id();
    } catch (const solidedge::Failure&) {
      return process.exitStatus().has_value();
    }
  });
  return answering && !process.exitStatus();
}

inline EdgeSimHostOptions hostOptions(std::string socketPath, std::string executable = {},
                                      std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  EdgeSimHostOptions options;
  options.socketPath = std::move(socketPath);
  options.executable = std::move(executable);
  options.startTimeout = timeout;
  return options;
}

// A Server on its own thread in this process, stopped and joined when this goes.
class ServerThread {
 public:
  explicit ServerThread(const std::string& socketPath,
                        std::shared_ptr<Instance> instance = std::make_shared<Instance>())
      : m_instance(std::move(instance)), m_server(m_instance, server::ServerOptions{socketPath, false}) {
    m_thread = std::thread([this] {
      m_server.run();
      m_finished = true;
    });
  }
  ~ServerThread() {
    m_server.stop();
    m_thread.join();
  }
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

  Instance& instance() { return *m_instance; }
  server::Server& server() { return m_server; }
  bool finished() const { return m_finished; }

 private:
  std::shared_ptr<Instance> m_instance;
  server::Server m_server;
  std::atomic<bool> m_finished = false;
  std::thread m_thread;
};

}  // namespace edgesim::testing
