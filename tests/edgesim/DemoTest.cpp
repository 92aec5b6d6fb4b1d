/*
 * Runs the stored demo drafts through showFile, then through open, save and close on a copy in the
 * fixture's temporary folder, and compares the bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EdgeSimFixture.h"

namespace {

std::vector<std::string> demoFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SORVANE_SOURCE_DIR "/demo"))
    if (entry.is_regular_file() && entry.path().extension() == ".dft") files.push_back(entry.path().string());
  // Directory iteration has no specified order, so sorting makes each run visit the drafts alike.
  std::sort(files.begin(), files.end());
  return files;
}

class DemoTest : public EdgeSimFixture {};

// Every demo draft opens, shows, and is written back exactly as it is stored.
TEST_F(DemoTest, DemoDraftsOpenShowAndRoundTrip) {
  std::vector<std::string> files = demoFiles();
  ASSERT_GE(files.size(), 5u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EXPECT_NE(edgesim::showFile(file).find("type 2 (draft)"), std::string::npos);
    std::string copy = write("copy.dft", read(file));
    open(copy);
    instance->saveDocument(copy);
    // Closed before the next round, which writes another draft to the same path.
    instance->closeDocument(copy);
    EXPECT_EQ(read(copy), read(file));
  }
}

}  // namespace
