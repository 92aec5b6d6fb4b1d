/*
 * Shows a message box and translates between the toolkit's terms and those of MessageBoxW. The
 * request becomes a style value on the way in, and the returned button id becomes an answer on the
 * way out. Both translations are separate functions that show nothing, so they can be used without
 * opening a box.
 */
#include "platform/win32/Win32MessageBox.h"

#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

// None adds no bits, which leaves the box without an icon.
UINT iconStyle(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return MB_ICONINFORMATION;
    case MessageIcon::Exclamation:
      return MB_ICONEXCLAMATION;
    case MessageIcon::Stop:
      return MB_ICONSTOP;
    case MessageIcon::Question:
      return MB_ICONQUESTION;
    case MessageIcon::None:
      break;
  }
  return 0;
}

// The button set and the position of the default button in it (MB_DEFBUTTON1 for the first).
UINT buttonStyle(MessageButtons buttons, MessageAnswer defaultButton) {
  // A default that is not the second button of its set falls back to the first: Yes asked for with
  // OkCancel selects OK.
  switch (buttons) {
    case MessageButtons::OkCancel:
      return MB_OKCANCEL | (defaultButton == MessageAnswer::Cancel ? MB_DEFBUTTON2 : MB_DEFBUTTON1);
    case MessageButtons::YesNo:
      return MB_YESNO | (defaultButton == MessageAnswer::No ? MB_DEFBUTTON2 : MB_DEFBUTTON1);
    case MessageButtons::Ok:
      break;
  }
  return MB_OK | MB_DEFBUTTON1;
}

}  // namespace

UINT messageBoxStyle(const MessageBoxRequest& request) {
  return iconStyle(request.icon) | buttonStyle(request.buttons, request.defaultButton) | MB_SETFOREGROUND;
}

// The button set is needed because each set has its own fallback. Every result but the confirming
// button counts as the negative answer, including the 0 that MessageBoxW returns when it fails.
MessageAnswer messageBoxAnswer(MessageButtons buttons, int result) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return result == IDOK ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
      return result == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::Ok:
      break;
  }
  return MessageAnswer::Ok;
}

MessageAnswer showMessageBox(HWND owner, const MessageBoxRequest& request, const std::string& programTitle) {
  const std::wstring caption = toWide(request.caption.empty() ? programTitle : request.caption);
  // Blocks until the box is closed; the wide text is a temporary that lives until the call
  // returns.
  const int result =
      ::MessageBoxW(owner, toWide(request.text).c_str(), caption.c_str(), messageBoxStyle(request));
  return messageBoxAnswer(request.buttons, result);
}

}  // namespace platform::win32
