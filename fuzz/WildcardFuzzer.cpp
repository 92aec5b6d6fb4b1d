// Wildcards: any pattern against any text gives an answer, the same from like() and from the parsed
// pattern. The input is the pattern, a NUL, then the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzScratch.h"
#include "support/Like.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view text =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const bool matched = like(text, pattern);
  if (WildcardPattern(pattern).matches(text) != matched) fuzz::brokenRule();
  if (pattern == text && pattern.find_first_of("*?#[") == std::string_view::npos && !matched)
    fuzz::brokenRule();
  return 0;
}
