#include "solidedge/automation/Failure.h"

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

}  // namespace solidedge
