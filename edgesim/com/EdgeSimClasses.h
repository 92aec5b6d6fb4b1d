#pragma once

#include <windows.h>

namespace edgesim::com {

// The ProgID that Solid Edge registers and automation clients ask for.
constexpr const wchar_t* applicationProgId = L"SolidEdge.Application";

// EdgeSim's own class of the application, under which it registers the ProgID.
constexpr CLSID applicationClass = {
    0x3f6c9d2e, 0x8b41, 0x4a57, {0xa0, 0x6e, 0x51, 0xd2, 0x7c, 0x19, 0xe4, 0x83}};

// The user's commands (open, save, close, list, quit) of a running EdgeSim; only in the running object
// table, never in the registry.
constexpr CLSID userCommandsClass = {
    0x3f6c9d2e, 0x8b41, 0x4a57, {0xa0, 0x6e, 0x51, 0xd2, 0x7c, 0x19, 0xe4, 0x84}};

}  // namespace edgesim::com
