#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"
#include "platform/testing/MemorySettingsStore.h"
#include "tests/common/EdgeSimOptions.h"
#include "tests/common/RunClock.h"
#include "tests/e2e/DescendantCensus.h"
#include "tests/e2e/E2eWorld.h"

namespace safety_tests {

namespace fs = std::filesystem;

// Drafts below Z (the demo's, `copies` times over in folders of their own), the demo template, and
// SorvaneBatch run in this process against EdgeSim processes that it starts itself through a start
// script: the script puts the faults of its next line (of faults.txt, one start a line) on EdgeSim's
// command line, so that every application the batch starts can crash, hang or save wrongly. The clean
// result of each draft (a run without faults on a copy) is what a fully exchanged draft must be.
class SafetyWorld : public e2e::E2eWorld {
 protected:
  explicit SafetyWorld(int copies = 1) {
    fs::copy(SORVANE_SOURCE_DIR "/demo/Vorlagen", path("Normal"), fs::copy_options::recursive);
    fs::create_directories(path("Z"));
    for (int copy = 0; copy < copies; ++copy)
      fs::copy(SORVANE_SOURCE_DIR "/demo/Zeichnungen", path("Z/" + std::to_string(copy)),
               fs::copy_options::recursive);
    writeFile("faults.txt", "");
    writeFile("EdgeSimWithFaults",
              "#!/bin/bash\n"
              "# One line of faults.txt per start; its first word may be ulimit:BLOCKS (a file-size limit).\n"
              "n=$(cat '" +
                  path("starts") +
                  "' 2>/dev/null || echo 0)\n"
                  "echo $((n + 1)) > '" +
                  path("starts") +
                  "'\n"
                  "line=$(sed -n \"$((n + 1))p\" '" +
                  path("faults.txt") +
                  "')\n"
                  "read -r -a faults <<< \"$line\"\n"
                  "if [[ \"${faults[0]:-}\" == ulimit:* ]]; then ulimit -f \"${faults[0]#ulimit:}\"; "
                  "faults=(\"${faults[@]:1}\"); fi\n"
                  "exec '" +
                  binary("EdgeSim") + "' \"$@\" \"${faults[@]}\"\n");
    fs::permissions(path("EdgeSimWithFaults"), fs::perms::owner_all);
  }
  ~SafetyWorld() override {
    std::vector<pid_t> started = m_host ? m_host->startedProcesses() : std::vector<pid_t>{};
    m_host.reset();
    for (pid_t id : started)
      ::kill(id, SIGKILL);
    endServerLeftRunning();
  }

  // An EdgeSim that a batch in a child process started is known to no host here: whichever still serves
  // the world's socket is ended by its process id, so that no test leaves an application behind.
  void endServerLeftRunning() {
    try {
      edgesim::EdgeSimHost host(edgesim::EdgeSimHostOptions{
          path("run/EdgeSim/socket"), binary("EdgeSim"), std::chrono::seconds(5), {}});
      host.attach("SolidEdge.Application");
      if (const pid_t id = host.serverProcessId(); id > 0) ::kill(id, SIGKILL);
    } catch (const std::exception&) {
      // none is running
    }
  }

  struct Result {
    int status = -1;
    std::string errors;
    std::chrono::steady_clock::duration took{};
  };

  Result batch(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"--template", path("Normal/Normal.dft"), "--by-form", path("Z") + "/*"});
    const CommandLine line = readCommandLine(arguments);
    if (!line.options) return {line.exitStatus, line.errors};
    BatchEnvironment environment;
    environment.services = platform::createServices("Sorvane", edgesim::runtimeFolder);
    environment.services.processes = std::make_shared<e2e::DescendantCensus>(environment.services.processes);
    environment.services.settings = std::make_shared<platform::testing::MemorySettingsStore>();
    environment.services.clock = sorvane_tests::runClock();
    if (filesOfRuns) environment.services.files = filesOfRuns(environment.services.files);
    m_host = std::make_shared<edgesim::EdgeSimHost>(
        edgesim::EdgeSimHostOptions{path("run/EdgeSim/socket"), path("EdgeSimWithFaults"),
                                    std::chrono::seconds(30), sorvane_tests::edgeSimOptions()});
    environment.host = m_host;
    environment.applicationProcessId = [host = m_host] {
      return static_cast<std::uint32_t>(host->serverProcessId());
    };
    environment.applicationFolder = applicationFolder;
    std::istringstream input;
    std::ostringstream errors;
    environment.input = &input;
    environment.errors = &errors;
    const auto start = std::chrono::steady_clock::now();
    const int status = runBatch(*line.options, environment);
    return {status, errors.str(), std::chrono::steady_clock::now() - start};
  }

  // The faults of the next starts of EdgeSim, one start a line (an empty line: none).
  void faultsOfStarts(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
      text += line + "\n";
    writeFile("faults.txt", text);
    fs::remove(path("starts"));
  }

  std::vector<std::string> drafts() const {
    std::vector<std::string> found;
    // Names beginning with "." are temporary files of a copy that a kill cut short, never a draft.
    for (const auto& entry : fs::recursive_directory_iterator(path("Z")))
      if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
        found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> files;
    for (const std::string& file : drafts())
      files[file] = readFile(file);
    return files;
  }

  // Keeps the drafts as they are (the originals) and what a run without faults makes of them.
  void learnCleanResults() {
    originals = contents();
    fs::copy(path("Z"), path("Z.orig"), fs::copy_options::recursive);
    faultsOfStarts({});
    const Result clean = batch({});
    ASSERT_LE(clean.status, 1) << clean.errors;  // write-protected drafts are refused
    exchanged = contents();
    fs::remove_all(path("Z"));
    fs::copy(path("Z.orig"), path("Z"), fs::copy_options::recursive);
    fs::remove_all(path("Z.orig"));
  }

  // The user's work on a draft between runs: a text of a working sheet changed.
  static std::string edited(const std::string& draft) {
    const std::string text = "\"text\": \"";
    std::string result = draft;
    result.insert(result.find(text) + text.size(), "bearbeitet ");
    return result;
  }

  // Per path, the drafts of a JSON report.
  static std::map<std::string, nlohmann::json> reported(const std::string& report) {
    std::map<std::string, nlohmann::json> byPath;
    const nlohmann::json parsed = nlohmann::json::parse(readFile(report));
    for (const nlohmann::json& draft : parsed["drafts"]) {
      EXPECT_EQ(byPath.count(draft["path"]), 0u) << draft["path"] << " reported twice";
      byPath[draft["path"]] = draft;
    }
    return byPath;
  }

  std::map<std::string, std::string> originals;
  std::map<std::string, std::string> exchanged;
  // When set, the runs see the file system that it makes of the real one.
  std::function<std::shared_ptr<platform::FileSystem>(std::shared_ptr<platform::FileSystem>)> filesOfRuns;

 private:
  std::shared_ptr<edgesim::EdgeSimHost> m_host;
};

}  // namespace safety_tests
