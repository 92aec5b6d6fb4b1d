#include "run/report/ReportFile.h"

#include <filesystem>
#include <utility>

#include "platform/PathText.h"
#include "run/report/Report.h"

ReportFile::ReportFile(std::string path) : m_path(std::move(path)) {
  { std::ofstream create(platform::fileSystemPath(m_path), std::ios::binary | std::ios::trunc); }
  m_file.open(platform::fileSystemPath(m_path), std::ios::binary | std::ios::in | std::ios::out);
  if (!m_file) throw ReportError("the report " + m_path + " cannot be written");
}

void ReportFile::append(const std::string& body, const std::string& end) {
  m_file.seekp(static_cast<std::streamoff>(m_endOffset));
  m_file << body << end;
  m_file.flush();
  if (!m_file) throw ReportError("the report " + m_path + " could not be written");
  m_endOffset += body.size();
  const std::uint64_t size = m_endOffset + end.size();
  // The end can come out shorter than before; what stood behind it must go.
  if (size < m_size) std::filesystem::resize_file(platform::fileSystemPath(m_path), size);
  m_size = size;
}
