#pragma once

#include <string>
#include <string_view>

#include <wtypes.h>

namespace solidedge::com {

// UTF-8 inside, UTF-16 at the COM boundary.
std::wstring toWide(std::string_view text);
std::string toUtf8(std::wstring_view text);
std::string toUtf8(BSTR text);  // a null BSTR is the empty text
// A new BSTR holding the text; the caller owns it.
BSTR allocateBstr(std::string_view text);

}  // namespace solidedge::com
