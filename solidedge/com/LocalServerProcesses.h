#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/ProcessService.h"

namespace solidedge::com {

// The command line by which COM starts the local server of a class (without its -Embedding), or "".
std::wstring localServerCommand(const CLSID& id);

// The file name of the program that COM starts for a class (its LocalServer32 entry, quoted or not,
// arguments left out), or "" when the class has no local server.
std::wstring localServerProgram(const CLSID& id);

// The ids of this user's processes that run `program` (a file name, compared without regard to case),
// from the census of `processes`.
std::set<std::uint32_t> processesRunning(platform::ProcessService& processes, const std::wstring& program);

// The one process of `now` that is not in `before`, else the one process of `now`; 0 when neither is one.
std::uint32_t theNewOrOnlyProcess(const std::set<std::uint32_t>& before, const std::set<std::uint32_t>& now);

}  // namespace solidedge::com
