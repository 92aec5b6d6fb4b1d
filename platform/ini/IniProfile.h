#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/PrivateProfile.h"
#include "platform/ini/IniText.h"

namespace platform::ini {

// The private-profile service over a platform's file access: reads as IniDocument and IniText say, writes
// keep the file's encoding and line ends. A platform gives the bytes of a file and stores them.
class IniProfile : public PrivateProfile {
 public:
  std::string readValue(std::string_view section, std::string_view key, std::string_view defaultText,
                        std::size_t bufferSize, const std::string& file) final;
  std::string readSection(std::string_view section, std::size_t bufferSize, const std::string& file) final;
  // Refuses (false) texts that would not read back as the same section, key and value.
  bool writeValue(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& file) final;

 protected:
  // Files that the service creates are written in `newFileEncoding` with lines ended by `newFileLineEnd`.
  IniProfile(IniEncoding newFileEncoding, std::string newFileLineEnd);

  // The file's bytes; none when there is no file at the path. Throws ServiceError when there is one that
  // cannot be read (a folder, no access).
  virtual std::optional<std::string> load(const std::string& file) = 0;
  // Replaces the file's content, creating the file; throws ServiceError.
  virtual void store(const std::string& file, std::string_view bytes) = 0;

 private:
  IniEncoding m_newFileEncoding;
  std::string m_newFileLineEnd;
};

}  // namespace platform::ini
