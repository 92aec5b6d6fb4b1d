#include "platform/posix/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/posix/ErrnoError.h"
#include "platform/posix/FileContent.h"
#include "platform/posix/FileDescriptor.h"

namespace platform::posix {

namespace {

// Removes the temporary file unless the rename took it.
class TemporaryName {
 public:
  explicit TemporaryName(std::string path) : m_path(std::move(path)) {}
  ~TemporaryName() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  const std::string& path() const { return m_path; }
  void keep() { m_path.clear(); }

 private:
  std::string m_path;
};

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view content, mode_t mode,
                         ExistingMode existing) {
  struct stat status {};
  if (existing == ExistingMode::keep && ::stat(path.c_str(), &status) == 0) mode = status.st_mode & 07777;

  std::string pattern = path + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  FileDescriptor file(::mkostemp(buffer.data(), O_CLOEXEC));
  if (!file.valid()) throw errnoError(errno, "Cannot create a temporary file for", path);
  TemporaryName temporary(buffer.data());

  writeAll(file.get(), content, path);
  if (::fchmod(file.get(), mode) != 0) throw errnoError(errno, "Cannot set the mode of", path);
  if (::fsync(file.get()) != 0) throw errnoError(errno, "Cannot flush", path);
  if (const int error = file.close(); error != 0) throw errnoError(error, "Cannot close", path);
  if (::rename(temporary.path().c_str(), path.c_str()) != 0) throw errnoError(errno, "Cannot replace", path);
  temporary.keep();
}

}  // namespace platform::posix
