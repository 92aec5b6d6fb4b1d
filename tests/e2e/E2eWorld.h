#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frmVorlagenAuswahl.h"
#include "edgesim/client/EdgeSimHost.h"
#include "platform/testing/FakeToolkit.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"
#include "tests/e2e/ChildProcess.h"

namespace e2e {

// A world of its own for one test: a temporary root with the application folder (Kavrel_V100 with the
// real language files), a template folder, draft folders and the runtime folder of EdgeSim and the log
// (EDGESIM_SOCKET, XDG_RUNTIME_DIR and XDG_CONFIG_HOME point into it). The window runs on the scripted
// toolkit and reaches a real EdgeSim process through EdgeSimHost. Everything is removed, and every
// EdgeSim ended, at the end.
class E2eWorld : public ::testing::Test {
 protected:
  E2eWorld();
  ~E2eWorld() override;
  // No run writes the template: it is byte-identical at the end of every test.
  void TearDown() override;

  static std::string binary(const std::string& name);   // a program of the build
  std::string path(const std::string& relative) const;  // below the root
  void writeFile(const std::string& relative, const std::string& content);
  static std::string readFile(const std::string& path);
  // A draft whose background sheet "A3-Rahmen" (form 31) holds one text.
  void writeDraft(const std::string& relative, const std::string& backgroundText);
  void writeIni(const std::string& content);

  // EdgeSim started by the test with these files open (and these further serve options); waits until it
  // answers.
  void startEdgeSim(const std::vector<std::string>& openFiles = {},
                    const std::vector<std::string>& serveOptions = {});
  bool edgeSimAnswers();
  ProgramResult edgeSim(const std::vector<std::string>& arguments);

  // The window on the scripted toolkit, loaded, with the template boxes filled in. Its clock is the run
  // clock (sorvane_tests::runClock) unless `realClock`: the waits for the effects of an EdgeSim whose
  // commands take effect late must last.
  void startWindow(bool realClock = false);
  std::string messageLine();
  std::string logText() const;
  // A language text of the base file with its inserts put in.
  std::string languageText(const std::string& key, const std::vector<std::string>& inserts = {}) const;

  sorvane_tests::TempFolder scratch{"sorvane-e2e"};  // first, so that it goes last
  const std::string root = scratch.path();
  // The test's own runtime folder (EdgeSim's socket and clipboard, the log) and settings.
  sorvane_tests::ScopedEnvironment runtimeFolder{"XDG_RUNTIME_DIR", root + "/run"};
  sorvane_tests::ScopedEnvironment socket{"EDGESIM_SOCKET", root + "/run/EdgeSim/socket"};
  sorvane_tests::ScopedEnvironment configHome{"XDG_CONFIG_HOME", root + "/config"};
  std::string applicationFolder;
  std::string templateFile;
  std::shared_ptr<platform::testing::FakeToolkit> window;
  std::shared_ptr<edgesim::EdgeSimHost> host;
  std::unique_ptr<frmVorlagenAuswahl> form;
  std::unique_ptr<ChildProcess> server;

 private:
  std::string m_templateBytes;
};

}  // namespace e2e
