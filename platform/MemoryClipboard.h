#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace platform {

// A clipboard of this process alone, in memory: for a program that shares its clipboard with no other
// (an EdgeSim instance given none) and for tests, which read what it holds and how often it was cleared.
class MemoryClipboard : public Clipboard {
 public:
  std::string read() override { return m_content; }
  void write(const std::string& content) override {
    m_content = content;
    m_picture.clear();
    ++m_changes;
  }
  void clear() override {
    m_content.clear();
    m_picture.clear();
    ++m_clears;
    ++m_changes;
  }
  std::string readPicture() override { return m_picture; }
  void writePicture(const std::string& metafile) override {
    m_content.clear();
    m_picture = metafile;
  }
  std::uint64_t changeStamp() override { return m_changes; }

  const std::string& content() const { return m_content; }
  int clears() const { return m_clears; }

 private:
  std::string m_content;
  std::string m_picture;
  int m_clears = 0;
  std::uint64_t m_changes = 0;
};

}  // namespace platform
