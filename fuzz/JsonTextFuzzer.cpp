// JSON lines: the protocol's reader takes exactly the lines a document parser takes, and reads the same
// values from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "edgesim/protocol/JsonText.h"
#include "edgesim/protocol/VariantCodec.h"
#include "tests/common/JsonDocument.h"

using edgesim::protocol::Json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  // The document parser takes a NUL byte for the end of its input.
  if (line.find('\0') != std::string_view::npos) return 0;
  const Json parsed = Json::parse(line, nullptr, false);
  const edgesim::protocol::JsonText text(line);
  if (text.valid() != !parsed.is_discarded()) std::abort();
  // Values are compared where printing them, which recurses once per level, stays shallow.
  if (text.valid() && text.depth() < 200 && tests::jsonDocument(text.root()).dump() != parsed.dump())
    std::abort();
  return 0;
}
