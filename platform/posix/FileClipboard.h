#pragma once

#include <string>

#include "platform/Clipboard.h"
#include "platform/Factory.h"

namespace platform::posix {

// The clipboard that Sorvane and EdgeSim share: the file "clipboard" (text) or "clipboard.emf" (a picture)
// in the folder that `folder` gives at each use (EdgeSim's runtime folder), mode 0600, replaced
// atomically, never read through a link. A write of either kind empties the other.
class FileClipboard : public Clipboard {
 public:
  explicit FileClipboard(SharedClipboardFolder folder);

  std::string read() override;
  void write(const std::string& content) override;
  void clear() override;
  std::string readPicture() override;
  void writePicture(const std::string& metafile) override;
  // From the files' identity, time and size: each write replaces a file by a new one.
  std::uint64_t changeStamp() override;

 private:
  std::string textPath() const;
  std::string picturePath() const;

  SharedClipboardFolder m_folder;
};

}  // namespace platform::posix
