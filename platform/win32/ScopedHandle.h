#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

namespace platform::win32 {

// Owns one Win32 handle (or BSTR) of type `Handle` and gives it back with `close`. Null owns nothing, and
// so does INVALID_HANDLE_VALUE for kernel handles (what CreateFileW and FindFirstFileExW give when they
// fail).
template <typename Handle, auto close>
class ScopedHandle {
 public:
  ScopedHandle() = default;
  explicit ScopedHandle(Handle handle) : m_handle(handle) {}
  ScopedHandle(ScopedHandle&& other) noexcept : m_handle(other.release()) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ~ScopedHandle() { reset(); }

  bool valid() const {
    if constexpr (std::is_same_v<Handle, HANDLE>) {
      if (m_handle == INVALID_HANDLE_VALUE) return false;
    }
    return m_handle != nullptr;
  }
  Handle get() const { return m_handle; }
  // Hands the handle over to the caller, who closes it.
  Handle release() { return std::exchange(m_handle, nullptr); }
  // Closes what is held and takes `handle`; false when the close failed.
  bool reset(Handle handle = nullptr) {
    const bool closed = !valid() || closeHeld();
    m_handle = handle;
    return closed;
  }
  // For an out parameter that receives a handle: closes what is held and gives the place to write to.
  Handle* receive() {
    reset();
    return &m_handle;
  }

 private:
  // The registry's functions answer an error code, SysFreeString nothing, the others a BOOL.
  bool closeHeld() {
    using Result = decltype(close(m_handle));
    if constexpr (std::is_void_v<Result>) {
      close(m_handle);
      return true;
    } else if constexpr (std::is_same_v<Result, LSTATUS>) {
      return close(m_handle) == ERROR_SUCCESS;
    } else {
      return close(m_handle) != FALSE;
    }
  }

  Handle m_handle = nullptr;
};

// Whatever CloseHandle closes: files, processes, threads, events, tokens.
using FileHandle = ScopedHandle<HANDLE, ::CloseHandle>;
using FindHandle = ScopedHandle<HANDLE, ::FindClose>;
using RegistryKey = ScopedHandle<HKEY, ::RegCloseKey>;
using WindowHandle = ScopedHandle<HWND, ::DestroyWindow>;
using DeviceContext = ScopedHandle<HDC, ::DeleteDC>;
using MetafileHandle = ScopedHandle<HENHMETAFILE, ::DeleteEnhMetaFile>;
// A pen, brush, font or bitmap (typed, as HFONT) or any GDI object (HGDIOBJ).
template <typename Object>
using GdiObject = ScopedHandle<Object, ::DeleteObject>;

}  // namespace platform::win32
