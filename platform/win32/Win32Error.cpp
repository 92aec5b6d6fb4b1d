#include "platform/win32/Win32Error.h"

#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

// Several system codes share one number, so callers cannot tell a sharing violation from a denied
// access by it; the message text still differs. Codes not listed count as I/O errors.
std::int32_t errorNumber(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return errors::fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
      return errors::pathNotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
      return errors::fileExists;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
      return errors::permissionDenied;
    default:
      return errors::ioError;
  }
}

}  // namespace

std::string systemMessage(DWORD code) {
  std::optional<std::string> text = systemMessageIfAny(code);
  return text ? *text : "error " + std::to_string(code);
}

std::optional<std::string> systemMessageIfAny(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
    text.pop_back();
  if (text.empty()) return std::nullopt;
  return toUtf8(text);
}

ServiceError win32Error(DWORD code, std::string_view action, const std::string& path) {
  return ServiceError(errorNumber(code), std::string(action) + " \"" + path + "\": " + systemMessage(code));
}

ServiceError lastError(std::string_view action, const std::string& path) {
  // Building the strings and calling FormatMessageW can replace the thread's last error, so it is
  // saved before both.
  const DWORD code = ::GetLastError();
  return win32Error(code, action, path);
}

}  // namespace platform::win32
