#include <cstring>

#include "platform/Metafile.h"
#include "platform/ServiceError.h"

namespace platform {

namespace {

// The header record: type 1, then its size, the bounds in device units, the frame in 0.01 mm and the
// signature " EMF" at byte 40.
constexpr std::size_t frameOffset = 24;
constexpr std::size_t signatureOffset = 40;
constexpr std::uint32_t headerType = 1;
constexpr std::uint32_t signature = 0x464D4520;

std::uint32_t word(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

}  // namespace

MetafileFrame metafileFrame(const std::string& metafile) {
  if (metafile.size() < signatureOffset + 4 || word(metafile, 0) != headerType ||
      word(metafile, signatureOffset) != signature)
    throw ServiceError(errors::ioError, "The picture is no enhanced metafile");
  MetafileFrame frame;
  frame.left = static_cast<std::int32_t>(word(metafile, frameOffset));
  frame.top = static_cast<std::int32_t>(word(metafile, frameOffset + 4));
  frame.right = static_cast<std::int32_t>(word(metafile, frameOffset + 8));
  frame.bottom = static_cast<std::int32_t>(word(metafile, frameOffset + 12));
  return frame;
}

}  // namespace platform
