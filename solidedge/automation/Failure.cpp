#include "solidedge/automation/Failure.h"

#include <cstdio>

namespace solidedge {

Failure objectNotSet() {
  return Failure(codes::objectNotSet, "Object variable or With block variable not set");
}

bool isMissingMember(const Failure& failure) {
  return failure.code() == codes::memberNotFound || failure.code() == codes::unknownName;
}

std::string failureText(const Failure& failure) {
  return std::to_string(failure.code()) + " / " + failure.description();
}

std::string hexCode(std::int32_t code) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(code)));
  return text;
}

}  // namespace solidedge
