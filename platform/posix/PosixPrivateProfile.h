#pragma once

#include "platform/PrivateProfile.h"

namespace platform::posix {

class PosixPrivateProfile : public PrivateProfile {
 public:
  std::string readValue(std::string_view section, std::string_view key, std::string_view defaultText,
                        std::size_t bufferSize, const std::string& file) override;
  std::string readSection(std::string_view section, std::size_t bufferSize, const std::string& file) override;
  bool writeValue(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& file) override;
};

}  // namespace platform::posix
