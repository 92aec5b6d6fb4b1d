#pragma once

#include <string>

#include "tests/common/NativePath.h"
#include "tests/common/ScratchFolder.h"

// A folder of its own for one test, removed with everything in it when the test ends.
class TempFolder : public sorvane_tests::ScratchFolder {
 public:
  TempFolder() : ScratchFolder("sorvane-support") {}

  // Writes a file (and its folders); returns its path.
  std::string write(const std::string& relative, const std::string& content) const;
  std::string read(const std::string& relative) const;
};
