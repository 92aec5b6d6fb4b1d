#pragma once

#include <cstdint>
#include <string_view>

// FNV-1a, 64 bits, over the bytes of the text: a hash that is the same on every platform and in every run
// (a shard's share of the paths, a backup's fingerprint, a picture's file name).
std::uint64_t fnv1a64(std::string_view bytes);
