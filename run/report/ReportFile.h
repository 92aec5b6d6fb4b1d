#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// A report file that grows by its body while its end is written anew each time: each `append` writes the
// body's new text over the old end, then the new end, and flushes, so that the file is whole between two
// calls. Creates or empties the file; failures throw ReportError.
class ReportFile {
 public:
  explicit ReportFile(std::string path);
  void append(const std::string& body, const std::string& end);
  void close() { m_file.close(); }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  std::fstream m_file;
  std::uint64_t m_endOffset = 0;  // where the end begins
  std::uint64_t m_size = 0;
};
