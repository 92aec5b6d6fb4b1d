#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace platform::posix {

// The clipboard that Sorvane and EdgeSim share: the file "clipboard" in EdgeSim's runtime folder, mode
// 0600, replaced atomically. `folder` empty means edgeSimRuntimeFolder(), looked up at each use.
class FileClipboard : public Clipboard {
 public:
  explicit FileClipboard(std::string folder = {});

  std::string read() override;
  void write(const std::string& content) override;
  void clear() override;

 private:
  std::string filePath() const;

  std::string m_folder;
};

}  // namespace platform::posix
