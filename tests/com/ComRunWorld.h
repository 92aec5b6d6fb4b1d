#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frmVorlagenAuswahl.h"
#include "platform/testing/FakeToolkit.h"
#include "solidedge/com/ComHost.h"
#include "tests/com/EdgeSimProcess.h"

namespace com_tests {

// The end-to-end world of one run through COM: a scratch root with the application folder (Kavrel_V100
// with the real language files), the template, the drafts and the run log (the temporary folder points
// there). The window runs on the scripted toolkit and reaches EdgeSim.exe through ComHost, which gives a
// busy application two seconds.
class ComRunWorld : public ::testing::Test {
 protected:
  ComRunWorld();
  ~ComRunWorld() override;

  std::string path(const std::string& relative) const;  // below the root, with the platform's separators
  void writeFile(const std::string& relative, const std::string& content);
  static std::string readFile(const std::string& path);
  void writeDraft(const std::string& relative, const std::string& backgroundText);
  void writeIni(const std::string& content);

  void startEdgeSim(const std::vector<std::string>& options = {});
  // The window's clock is the run clock (sorvane_tests::runClock) unless `realClock`: the waits for the
  // effects of an EdgeSim whose commands take effect late must last.
  void startWindow(bool realClock = false);
  std::string messageLine();
  std::string logText() const;
  std::string languageText(const std::string& key, const std::vector<std::string>& inserts = {}) const;

  ScratchFolder scratch;  // first, so that it goes last
  std::shared_ptr<solidedge::com::ComApartment> apartment;
  std::string applicationFolder;
  std::string templateFile;
  std::shared_ptr<platform::testing::FakeToolkit> window;
  std::unique_ptr<frmVorlagenAuswahl> form;
  std::unique_ptr<EdgeSimProcess> server;

 private:
  std::wstring m_savedTemp;
};

}  // namespace com_tests
