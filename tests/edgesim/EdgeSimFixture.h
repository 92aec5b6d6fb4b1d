#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "edgesim/Instance.h"
#include "platform/testing/MemoryClipboard.h"
#include "solidedge/automation/Automation.h"

// An EdgeSim instance with an in-memory clipboard and a private temporary folder for draft files.
class EdgeSimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "edgesim-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    clipboard = std::make_shared<platform::testing::MemoryClipboard>();
    edgesim::Options options;
    options.clipboard = clipboard;
    instance = std::make_unique<edgesim::Instance>(options);
    app = solidedge::Variant(instance->application());
  }
  void TearDown() override {
    instance.reset();
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(m_folder);
  }

  std::string write(const std::string& name, const std::string& content) {
    std::string path = (m_folder / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_folder), {}));
  }
  solidedge::Variant open(const std::string& path) { return app.get(21).call(6, path); }
  const std::filesystem::path& folder() const { return m_folder; }

  std::shared_ptr<platform::testing::MemoryClipboard> clipboard;
  std::unique_ptr<edgesim::Instance> instance;
  solidedge::Variant app;

 private:
  std::filesystem::path m_folder;
};

// Expects `statement` to throw a Failure with the code `expected`.
#define EXPECT_FAILURE_CODE(statement, expected)                                          \
  do {                                                                                    \
    try {                                                                                 \
      statement;                                                                          \
      ADD_FAILURE() << "no failure from " #statement;                                     \
    } catch (const solidedge::Failure& failure) {                                         \
      EXPECT_EQ(failure.code(), expected) << #statement << ": " << failure.description(); \
    }                                                                                     \
  } while (false)
