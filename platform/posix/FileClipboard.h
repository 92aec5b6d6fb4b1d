#pragma once

#include <string>

#include "platform/Clipboard.h"
#include "platform/Factory.h"

namespace platform::posix {

// The clipboard that Sorvane and EdgeSim share: the file "clipboard" in the folder that `folder` gives at
// each use (EdgeSim's runtime folder), mode 0600, replaced atomically, never read through a link.
class FileClipboard : public Clipboard {
 public:
  explicit FileClipboard(SharedClipboardFolder folder);

  std::string read() override;
  void write(const std::string& content) override;
  void clear() override;
  // From the file's identity, time and size: each write replaces the file by a new one.
  std::uint64_t changeStamp() override;

 private:
  std::string filePath() const;

  SharedClipboardFolder m_folder;
};

}  // namespace platform::posix
