#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "run/report/SheetPictures.h"

namespace {

// A picture's file name keeps only what every file system takes of the draft's name, and differs for
// every path, whatever its characters.
TEST(SheetPictures, StemsKeepPortableCharactersAndDifferForEveryPath) {
  const struct {
    std::string path;
    std::string kept;  // before the hash
  } cases[] = {
      {"/Z/Welle.dft", "Welle"},
      {"/A/Welle.dft", "Welle"},
      {"/Z/Welle", "Welle"},
      {"/Z/Gr\xc3\xb6\xc3\x9f"
       "e \xce\xa9.dft",
       "Gr____e___"},
      {"C:\\Z\\a:b*?.dft", "a_b__"},
      {"/Z/\x1b]0;x\x07.dft", "__0_x_"},
      {"/Z/.dft", "_dft"},
      {"/Z/" + std::string(250, 'W') + ".dft", std::string(40, 'W')},
  };
  std::set<std::string> stems;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.path);
    const std::string stem = pictureStem(test.path);
    ASSERT_EQ(stem.size(), test.kept.size() + 1 + 16);
    EXPECT_EQ(stem.substr(0, test.kept.size() + 1), test.kept + "-");
    EXPECT_EQ(stem.find_first_not_of("0123456789abcdef", test.kept.size() + 1), std::string::npos) << stem;
    EXPECT_EQ(pictureStem(test.path), stem) << "the same path, the same name";
    stems.insert(stem);
  }
  EXPECT_EQ(stems.size(), std::size(cases));
}

}  // namespace
