// Language texts: a text of any content expands, with and without inserts, without failing.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "platform/Factory.h"
#include "support/clsNlsConv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzScratch scratch;
  // Joining an empty name gives the scratch folder with a trailing separator.
  static const std::string folder = scratch.file("");
  static const platform::Services services = platform::createServices("SorvaneFuzz");
  {
    // The inner block closes the file, so the whole text is on disk before nls is built.
    std::ofstream file(scratch.file("Properties.txt"), std::ios::binary | std::ios::trunc);
    // Input up to its first line break continues the value of Key; later bytes can form lines and
    // sections of their own.
    file << "[Inserts]\nKey=";
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    file << "\n";
  }
  clsNlsConv nls(folder, services);
  std::int32_t rc = 0;
  nls.getString("Key", rc);
  nls.getString("Key", rc, "one");
  // One insert is empty and one looks like a placeholder itself.
  nls.getString("Key", rc, SubData{"one", "two", "", "%1 \\n"});
  nls.text("Missing", {"x"});
  return 0;
}
