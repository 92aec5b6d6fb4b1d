#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace edgesim {

// The clipboard of an instance that was given none: private to that instance.
class LocalClipboard : public platform::Clipboard {
 public:
  std::string read() override { return m_content; }
  void write(const std::string& content) override { m_content = content; }
  void clear() override { m_content.clear(); }

 private:
  std::string m_content;
};

}  // namespace edgesim
