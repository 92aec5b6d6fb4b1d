#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include <oleauto.h>
#include <wtypes.h>

#include "platform/win32/ScopedHandle.h"

namespace solidedge::com {

// A BSTR freed when it goes, unless handed over with release().
using OwnedBstr = platform::win32::ScopedHandle<BSTR, ::SysFreeString>;

// BSTRs of the program's UTF-8 texts, through the platform's one UTF-16 conversion.
std::string fromBstr(BSTR text);  // a null BSTR is the empty text
// A new BSTR holding the text. Throws std::bad_alloc.
OwnedBstr allocateBstr(std::string_view text);

}  // namespace solidedge::com
