#pragma once

#include <windows.h>

#include <utility>

namespace platform::win32 {

// Owns one Win32 handle and closes it with `close`; `invalid` is the value that owns nothing
// (INVALID_HANDLE_VALUE for files and listings).
template <BOOL(WINAPI* close)(HANDLE)>
class ScopedHandle {
 public:
  ScopedHandle() = default;
  explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
  ScopedHandle(ScopedHandle&& other) noexcept
      : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.m_handle, INVALID_HANDLE_VALUE));
    return *this;
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ~ScopedHandle() { reset(); }

  bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
  HANDLE get() const { return m_handle; }
  // Closes the handle; the result of the close (FALSE when it failed).
  BOOL reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    BOOL closed = TRUE;
    if (valid()) closed = close(m_handle);
    m_handle = handle;
    return closed;
  }

 private:
  HANDLE m_handle = INVALID_HANDLE_VALUE;
};

using FileHandle = ScopedHandle<::CloseHandle>;
using FindHandle = ScopedHandle<::FindClose>;

}  // namespace platform::win32
