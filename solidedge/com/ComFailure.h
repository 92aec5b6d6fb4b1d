#pragma once

#include <string>

#include <windows.h>

#include <oaidl.h>

#include "solidedge/automation/Failure.h"

namespace solidedge::com {

// The system's text for a failure code.
std::string systemText(HRESULT code);

// A failed COM call as the automation layer reports it: the HRESULT with the system's text. Codes of a
// lost server (0x800706BA, 0x80010108) are kept as they are, so callers can tell that loss.
Failure failureOf(HRESULT code);

// The failure that a DISP_E_EXCEPTION carries: scode, else wCode, with the server's description (the
// system's text when it gave none). Frees the strings of `info`.
Failure failureOf(EXCEPINFO& info);

}  // namespace solidedge::com
