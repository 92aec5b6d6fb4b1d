#pragma once

#include <windows.h>

#include <string>

#include "platform/Toolkit.h"

namespace platform::win32 {

// The MessageBoxW style for a request: its icon, its buttons and which of them is the default.
UINT messageBoxStyle(const MessageBoxRequest& request);

// The answer for what MessageBoxW returned; a box closed without a button of its own answers as the
// toolkit interface says (Cancel, No for Yes/No, Ok for Ok).
MessageAnswer messageBoxAnswer(MessageButtons buttons, int result);

// Shows the request modally to `owner` (MessageBoxW) and gives the answer. An empty caption takes
// `programTitle`.
MessageAnswer showMessageBox(HWND owner, const MessageBoxRequest& request, const std::string& programTitle);

}  // namespace platform::win32
