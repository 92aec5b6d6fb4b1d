#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "edgesim/Instance.h"
#include "platform/MemoryClipboard.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "tests/common/Failures.h"
#include "tests/common/TempFolder.h"

// An EdgeSim instance with an in-memory clipboard and a private temporary folder for draft files.
class EdgeSimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder.emplace("edgesim-test");
    clipboard = std::make_shared<platform::MemoryClipboard>();
    edgesim::Options options;
    // Shared with the instance, so a test can reach the same clipboard.
    options.clipboard = clipboard;
    instance = std::make_unique<edgesim::Instance>(options);
    app = solidedge::Variant(instance->application());
  }
  // The instance goes before the folder its documents lie in. Variants still held by a test may
  // outlive it; calls on them then fail with serverUnavailable.
  void TearDown() override {
    instance.reset();
    m_folder.reset();
  }

  // Binary mode keeps line ends as given, so contents compare byte for byte. The temporary stream
  // closes at the end of its statement, before the path is returned.
  std::string write(const std::string& name, const std::string& content) {
    std::string path = m_folder->file(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Gives an empty string when the file cannot be opened.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // Counts direct entries of every kind, links and subfolders included.
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_folder->path()), {}));
  }
  solidedge::Variant open(const std::string& path) {
    return app.get(solidedge::ids::application::Documents).call(solidedge::ids::documents::Open, path);
  }
  static solidedge::Variant backgroundSheets(const solidedge::Variant& document) {
    namespace ids = solidedge::ids;
    return document.get(ids::draft::Sections)
        .get(ids::DefaultMember, ids::sections::BackgroundItem)
        .get(ids::section::Sheets);
  }
  // Positions start at 1.
  static solidedge::Variant backgroundSheet(const solidedge::Variant& document, int position = 1) {
    return backgroundSheets(document).get(solidedge::ids::DefaultMember, position);
  }
  std::filesystem::path folder() const { return m_folder->path(); }

  std::shared_ptr<platform::MemoryClipboard> clipboard;
  std::unique_ptr<edgesim::Instance> instance;
  solidedge::Variant app;

 private:
  std::optional<sorvane_tests::TempFolder> m_folder;
};
