#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/Hash.h"

// Part K of N of a list of drafts. A draft belongs to the part that a stable hash of its full path
// picks, so that N workstations split one list without talking to each other: the same path lands in
// the same part on every platform and in every run.
struct Shard {
  std::uint64_t k = 1;  // 1 <= k <= n
  std::uint64_t n = 1;

  // "K/N" with decimal numbers and 1 <= K <= N; nothing for any other text.
  static std::optional<Shard> parse(std::string_view text);
  bool takes(std::string_view fullPath) const;
};
