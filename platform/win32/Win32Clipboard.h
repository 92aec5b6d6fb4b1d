#pragma once

#include <windows.h>

#include <chrono>
#include <string>

#include "platform/Clipboard.h"
#include "platform/win32/ScopedHandle.h"

namespace platform::win32 {

// The desktop clipboard. Pictures are the standard enhanced metafile format (CF_ENHMETAFILE). Its text is
// kept in a clipboard format of its own name as UTF-8 bytes, so that what another program copied reads as
// empty. While another program holds the clipboard open, each call tries again for up to `patience` before it
// throws ServiceError.
class Win32Clipboard : public Clipboard {
 public:
  explicit Win32Clipboard(const std::wstring& formatName = L"EdgeSim.DrawingObjects",
                          std::chrono::milliseconds patience = std::chrono::seconds(5));
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  std::string read() override;
  void write(const std::string& content) override;
  // Empties the clipboard of every format, as the copy command of the CAD application expects.
  void clear() override;
  std::string readPicture() override;
  void writePicture(const std::string& metafile) override;
  // The desktop's clipboard sequence number.
  std::uint64_t changeStamp() override;

 private:
  class OpenClipboard;

  UINT m_format;
  std::chrono::milliseconds m_patience;
  WindowHandle m_owner;  // a message-only window: the clipboard's owner after a write needs one
};

}  // namespace platform::win32
