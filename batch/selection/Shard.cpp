#include "batch/selection/Shard.h"

#include <charconv>

namespace {

std::optional<std::uint64_t> positiveNumber(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value == 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Shard> Shard::parse(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // from_chars takes no sign, so "+1/3" and "-1/3" are refused as well.
  const auto k = positiveNumber(text.substr(0, slash));
  const auto n = positiveNumber(text.substr(slash + 1));
  if (!k || !n || *k > *n) return std::nullopt;
  return Shard{*k, *n};
}

bool Shard::takes(std::string_view fullPath) const {
  return fnv1a64(fullPath) % n == k - 1;
}
