#pragma once

#include <string>

namespace edgesim::com {

// Where the registration goes: HKEY_CURRENT_USER\Software\Classes (this user, no administrator rights)
// or HKEY_LOCAL_MACHINE\Software\Classes (all users; what Wine 8's COM reads).
enum class RegistrationScope { CurrentUser, AllUsers };

// Writes the ProgID "SolidEdge.Application" pointing to EdgeSim's class, and that class with its local
// server `serverPath`, which COM starts with `serveOptions` (a command-line text, may be empty) before its
// -Embedding. Refuses (throws std::runtime_error, nothing written) when the ProgID already
// belongs to another program in either scope, unless `force`: a real Solid Edge is never overwritten or
// shadowed by accident.
void registerServer(RegistrationScope scope, const std::wstring& serverPath, const std::wstring& serveOptions,
                    bool force);

// Removes EdgeSim's class and the ProgID when it points to that class; a ProgID of another program stays.
// Gives a line for the user saying what was removed.
std::string unregisterServer(RegistrationScope scope);

// Whether COM resolves the ProgID to EdgeSim's class (CLSIDFromProgID).
bool comResolvesToEdgeSim();

}  // namespace edgesim::com
