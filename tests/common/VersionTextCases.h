#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorvane_tests {

// The major version a connection takes from the application's version text, whichever way it reaches
// EdgeSim. Each case starts from `earlierMajorVersion`, the value an earlier connection left, so that a
// text that names no major version shows that value kept.
struct VersionTextCase {
  std::string versionText;
  std::int32_t majorVersion;
};

inline constexpr std::int32_t earlierMajorVersion = 7;

inline const std::vector<VersionTextCase> versionTextCases = {{"15.00.00.000", 15},
                                                              {"19", earlierMajorVersion}};

}  // namespace sorvane_tests
