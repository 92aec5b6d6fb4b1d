// The sheet-name map: any [Sheetnames] section reads into rows whose names are trimmed and hold no "|",
// each row the split of its line.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "platform/Factory.h"
#include "run/SheetNames.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"

namespace {

bool trimmed(const std::string& name) {
  // The empty test comes first because front() and back() are undefined on an empty string. Only
  // spaces count here, not tabs.
  return name.empty() || (name.front() != ' ' && name.back() != ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzScratch scratch;
  static const platform::Services services = platform::createServices("SorvaneFuzz");
  static const std::string ini = scratch.file("Sorvane.ini");
  // Runs once, after scratch and services exist. The temporary stream closes at the end of its
  // statement, so Properties.txt is complete before the converter is built from its folder.
  static clsNlsConv nls = [] {
    std::ofstream(scratch.file("Properties.txt")) << "[Inserts]\n";
    return clsNlsConv(scratch.file(""), services);
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream file(ini, std::ios::binary | std::ios::trunc);
    // The closing [Folder] section gives the map an end, with a line behind it that does not
    // belong to the map.
    file << "[Sheetnames]\n" << text << "\n[Folder]\n/a\n";
  }
  clsPPStrings reader(services.profile);
  SheetNameMap rows{SheetNamePair{}};
  std::string message;
  leseBlattnamen(reader, ini, nls, rows, message);
  for (const SheetNamePair& row : rows) {
    if (!trimmed(row.oldName) || !trimmed(row.newName)) fuzz::brokenRule();
    if (row.oldName.find('|') != std::string::npos || row.newName.find('|') != std::string::npos)
      fuzz::brokenRule();
  }
  // Passes the whole input as one entry, line breaks included. Here a bar is ruled out for the old
  // name only.
  const SheetNamePair split = teileEintrag(text);
  if (split.oldName.find('|') != std::string::npos || !trimmed(split.oldName) || !trimmed(split.newName))
    fuzz::brokenRule();
  return 0;
}
