// INI files: any text reads without failing, writes back unchanged, and a value set is found again with
// the value given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzScratch.h"
#include "platform/ini/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::ini::IniDocument;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IniDocument document(text, "\n");
  // The results are dropped, since these lookups only have to survive the input; the empty section
  // name is tried too.
  for (const std::string_view name : {"Sheetnames", "Folder", "Inserts", ""}) {
    if (const auto section = document.findSection(name)) {
      document.sectionLines(*section);
      document.writtenValue(*section, "Key");
      if (const auto line = document.findKey(*section, "Key")) document.entry(*line);
    }
  }
  const std::string written = document.text();
  // Compares with the first output, not with the input, so the check is that a second pass changes
  // nothing.
  if (IniDocument(written, "\n").text() != written) fuzz::brokenRule();

  // Set as "Fuzz" and "Key" but looked up as "fuzz" and "KEY", so the search must ignore case,
  // also when the input already holds such a section.
  document.setValue("Fuzz", "Key", "Value");
  const IniDocument reread(document.text(), "\n");
  const auto section = reread.findSection("fuzz");
  if (!section) fuzz::brokenRule();
  const auto line = reread.findKey(*section, "KEY");
  if (!line || reread.entry(*line)->value != std::optional<std::string>("Value")) fuzz::brokenRule();
  return 0;
}
