// The draft fixtures of the tests and the demo drafts give standard form numbers the sizes that EdgeSim
// gives them, so that a sheet means the same in a fixture as after an insert.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "edgesim/DraftFile.h"
#include "edgesim/model/SheetSizes.h"

namespace {

namespace fs = std::filesystem;

TEST(Fixtures, StandardFormNumbersHaveTheirStandardSize) {
  int checked = 0;
  for (const char* folder : {"tests", "demo"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SORVANE_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".dft") continue;
      const auto draft = edgesim::loadDraft(entry.path().string());
      for (const auto* section : {&draft->working, &draft->background}) {
        for (const auto& sheet : *section) {
          const auto standard = edgesim::standardSheetSize(sheet->form);
          if (!standard) continue;
          ++checked;
          EXPECT_DOUBLE_EQ(standard->width, sheet->width) << entry.path() << " " << sheet->name;
          EXPECT_DOUBLE_EQ(standard->height, sheet->height) << entry.path() << " " << sheet->name;
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
