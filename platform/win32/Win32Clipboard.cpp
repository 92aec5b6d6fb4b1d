#include "platform/win32/Win32Clipboard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/ServiceError.h"
#include "platform/win32/Win32Error.h"

namespace platform::win32 {

namespace {

constexpr auto retryInterval = std::chrono::milliseconds(10);
const std::string clipboardName = "the clipboard";

WindowHandle createOwnerWindow() {
  return WindowHandle(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr));
}

}  // namespace

// The clipboard held open for one call; closed when this goes.
class Win32Clipboard::OpenClipboard {
 public:
  OpenClipboard(HWND owner, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!::OpenClipboard(owner)) {
      // The deadline is tested only after a failed attempt, so even zero patience tries once.
      if (std::chrono::steady_clock::now() >= deadline) throw lastError("Cannot open", clipboardName);
      std::this_thread::sleep_for(retryInterval);
    }
  }
  ~OpenClipboard() { ::CloseClipboard(); }
  OpenClipboard(const OpenClipboard&) = delete;
  OpenClipboard& operator=(const OpenClipboard&) = delete;
};

Win32Clipboard::Win32Clipboard(const std::wstring& formatName, std::chrono::milliseconds patience)
    : m_format(::RegisterClipboardFormatW(formatName.c_str())),
      m_patience(patience),
      m_owner(createOwnerWindow()) {}

// The block holds the content's length before its bytes: GlobalSize may give more than was asked for.
std::string Win32Clipboard::read() {
  const OpenClipboard open(m_owner.get(), m_patience);
  HANDLE data = ::GetClipboardData(m_format);
  if (data == nullptr) return {};
  const auto* bytes = static_cast<const char*>(::GlobalLock(data));
  if (bytes == nullptr) throw lastError("Cannot read", clipboardName);
  std::uint64_t length = 0;
  const std::size_t size = ::GlobalSize(data);
  if (size >= sizeof length) std::memcpy(&length, bytes, sizeof length);
  std::string content(bytes + sizeof length,
                      std::min<std::uint64_t>(length, size - std::min(size, sizeof length)));
  ::GlobalUnlock(data);
  return content;
}

void Win32Clipboard::write(const std::string& content) {
  const OpenClipboard open(m_owner.get(), m_patience);
  if (!::EmptyClipboard()) throw lastError("Cannot empty", clipboardName);
  if (content.empty()) return;
  const std::uint64_t length = content.size();
  HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, sizeof length + content.size());
  if (data == nullptr) throw lastError("Cannot write", clipboardName);
  auto* bytes = static_cast<char*>(::GlobalLock(data));
  std::memcpy(bytes, &length, sizeof length);
  std::memcpy(bytes + sizeof length, content.data(), content.size());
  ::GlobalUnlock(data);
  // The clipboard owns the memory once SetClipboardData took it.
  if (::SetClipboardData(m_format, data) == nullptr) {
    const ServiceError error = lastError("Cannot write", clipboardName);
    ::GlobalFree(data);
    throw error;
  }
}

void Win32Clipboard::clear() {
  const OpenClipboard open(m_owner.get(), m_patience);
  if (!::EmptyClipboard()) throw lastError("Cannot empty", clipboardName);
}

std::string Win32Clipboard::readPicture() {
  const OpenClipboard open(m_owner.get(), m_patience);
  auto* metafile = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE));
  if (metafile == nullptr) return {};
  const UINT size = ::GetEnhMetaFileBits(metafile, 0, nullptr);
  if (size == 0) throw lastError("Cannot read", clipboardName);
  std::string bytes(size, '\0');
  if (::GetEnhMetaFileBits(metafile, size, reinterpret_cast<BYTE*>(bytes.data())) != size)
    throw lastError("Cannot read", clipboardName);
  return bytes;
}

void Win32Clipboard::writePicture(const std::string& metafile) {
  const OpenClipboard open(m_owner.get(), m_patience);
  if (!::EmptyClipboard()) throw lastError("Cannot empty", clipboardName);
  MetafileHandle picture(::SetEnhMetaFileBits(static_cast<UINT>(metafile.size()),
                                              reinterpret_cast<const BYTE*>(metafile.data())));
  if (!picture.valid()) throw lastError("Cannot write", clipboardName);
  // The clipboard owns the metafile once SetClipboardData took it.
  if (::SetClipboardData(CF_ENHMETAFILE, picture.get()) == nullptr)
    throw lastError("Cannot write", clipboardName);
  picture.release();
}

std::uint64_t Win32Clipboard::changeStamp() {
  return ::GetClipboardSequenceNumber();
}

}  // namespace platform::win32
