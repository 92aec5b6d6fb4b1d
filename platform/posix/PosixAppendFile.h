/*
 * Ties an open descriptor to the path used in messages; destroying the object without close()
 * closes the file but reports no error.
 */
#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform/posix/FileDescriptor.h"

namespace platform::posix {

class PosixAppendFile : public AppendFile {
 public:
  PosixAppendFile(FileDescriptor file, std::string path) : m_file(std::move(file)), m_path(std::move(path)) {}

  void write(std::string_view bytes) override;
  void close() override;

 private:
  FileDescriptor m_file;
  std::string m_path;
};

}  // namespace platform::posix
