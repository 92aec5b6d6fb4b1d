#pragma once

#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/win32/ScopedHandle.h"

namespace platform::win32 {

// A file opened for appending only (the run log). Others may read it while it is open, but neither write
// nor delete it: a second copy of the program must not take the log of the running one away.
class Win32AppendFile : public AppendFile {
 public:
  // Opens or creates the file; refuses (ServiceError) a path that is a link, junction or other reparse
  // point, and a folder.
  static std::unique_ptr<Win32AppendFile> open(const std::string& path);

  void write(std::string_view bytes) override;
  void close() override;

 private:
  Win32AppendFile(FileHandle file, std::string path) : m_file(std::move(file)), m_path(std::move(path)) {}

  FileHandle m_file;
  std::string m_path;
};

}  // namespace platform::win32
