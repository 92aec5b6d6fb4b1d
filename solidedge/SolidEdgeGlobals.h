#pragma once

#include <cstdint>

// Program-wide values of module globals that this layer sets. The run's live in run/RunGlobals.h.
namespace globals {

// Major version of the connected Solid Edge; overwritten by each successful connection.
inline std::int32_t lSeHauptversion = 0;

}  // namespace globals
