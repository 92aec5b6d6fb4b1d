/*
 * Holds the clipboard content in one string, so that read gives back what was last written, and
 * counts the clears.
 */
#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace platform::testing {

class MemoryClipboard : public Clipboard {
 public:
  std::string read() override { return m_content; }
  void write(const std::string& content) override { m_content = content; }
  void clear() override {
    m_content.clear();
    // Clearing empty content counts too; writing an empty string does not.
    ++m_clears;
  }

  const std::string& content() const { return m_content; }
  int clears() const { return m_clears; }

 private:
  std::string m_content;
  int m_clears = 0;
};

}  // namespace platform::testing
