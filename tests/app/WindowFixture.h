#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frmVorlagenAuswahl.h"
#include "edgesim/InProcessHost.h"
#include "edgesim/Instance.h"
#include "platform/testing/TestPlatform.h"
#include "tests/common/NativePath.h"
#include "tests/common/ScratchFolder.h"

// The real private-profile service, except that reading the section `failingSection` fails as an
// unreadable file does.
class FailingProfile : public platform::PrivateProfile {
 public:
  explicit FailingProfile(std::shared_ptr<platform::PrivateProfile> inner) : m_inner(std::move(inner)) {}
  std::string readValue(std::string_view section, std::string_view key, std::string_view defaultText,
                        std::size_t bufferSize, const std::string& file) override;
  std::string readSection(std::string_view section, std::size_t bufferSize, const std::string& file) override;
  bool writeValue(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& file) override;

  std::string failingSection;

 private:
  std::shared_ptr<platform::PrivateProfile> m_inner;
};

// The window on the scripted toolkit, with an application folder of its own (Kavrel_V100 with a small
// language file whose texts are the key followed by the inserts joined by "|"), its own temporary folder
// for the log, and EdgeSim in process. Removes everything at the end.
class WindowFixture : public testing::Test {
 protected:
  WindowFixture();
  ~WindowFixture() override;

  // The text the test language file gives for a key.
  static std::string nls(const std::string& key, const std::vector<std::string>& inserts = {});

  void writeFile(const std::string& path, const std::string& content);
  std::string readFile(const std::string& path) const;
  std::string makeFolder(const std::string& relative);  // below the fixture's root; gives the full path
  void writeIni(const std::string& content);
  void removeIni();
  // A language file in the configuration folder: the test texts, leaving out `omitted` keys.
  void writeLanguageFile(const std::string& relative, const std::vector<std::string>& omitted = {},
                         const std::string& extra = {});

  void storeSettings(const std::string& lastPath, const std::string& normalTemplate,
                     const std::string& exchangeBy);
  std::string storedSetting(const std::string& key);

  // Starts the window as the program does (load handler through the toolkit).
  void start(const std::string& commandLine = {});
  // A running EdgeSim; the census then lists it.
  std::shared_ptr<edgesim::Instance> runEdgeSim();
  void listProcesses(const std::vector<std::string>& names);

  // Template folder with a template file; sets frmPath and frmNormal.
  void useTemplate(const std::string& draftJson, const std::string& name = "Vorlage.dft");
  // EdgeSim running, the window started, a template whose A3 holds "new frame" and the user draft
  // drawings/Plan.dft whose A3 holds "old frame"; gives the draft's path.
  std::string startWithTemplateAndDraft();

  std::vector<std::string> logLines() const;  // the log split at CR LF; empty when there is no log
  bool logExists() const;
  std::string logPath() const;

  platform::testing::FakeToolkit& window() { return *platform.window; }
  std::string messageLine() { return window().visible("frmErr") ? window().text("frmErr") : std::string(); }
  std::vector<std::string> messageTexts() const;
  std::string date();
  std::string time();

  sorvane_tests::ScratchFolder scratch{"sorvane-app"};  // first, so that it goes last
  platform::testing::TestPlatform platform;
  const std::string root = scratch.path();
  std::string applicationFolder;
  std::string configFolder;
  std::string tempFolder;
  std::string templateFolder;
  std::string templateFile;
  std::shared_ptr<FailingProfile> profile;
  std::shared_ptr<edgesim::Instance> edgeSim;
  std::shared_ptr<edgesim::InProcessHost> host;
  std::unique_ptr<frmVorlagenAuswahl> form;
};

// A draft file in EdgeSim's format: background sheets given as name and form number, working sheets on
// the first background, each background holding one text.
struct TestSheet {
  std::string name;
  std::int32_t form = 31;
  std::string text = "frame";
};
std::string draftJson(const std::vector<TestSheet>& backgrounds,
                      const std::string& templateName = "Normal.dft");
