#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include <wtypes.h>

namespace solidedge::com {

// BSTRs of the program's UTF-8 texts, through the platform's one UTF-16 conversion.
std::string fromBstr(BSTR text);  // a null BSTR is the empty text
// A new BSTR holding the text; the caller owns it. Throws std::bad_alloc.
BSTR allocateBstr(std::string_view text);

}  // namespace solidedge::com
