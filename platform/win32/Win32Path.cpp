#include "platform/win32/Win32Path.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

// CreateDirectoryW refuses paths from MAX_PATH - 12 on (room for an 8.3 name), the other functions
// from MAX_PATH on; the shorter limit serves both.
constexpr std::size_t longPathLength = MAX_PATH - 12;

bool hasExtendedPrefix(const std::wstring& path) {
  return path.rfind(L"\\\\?\\", 0) == 0;
}

std::wstring fullPath(const std::wstring& path) {
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

}  // namespace

std::wstring widePath(const std::string& path) {
  std::wstring wide = toWide(path);
  if (hasExtendedPrefix(wide)) return wide;
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  if (wide.size() < longPathLength) return wide;
  const std::wstring full = fullPath(wide);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace platform::win32
