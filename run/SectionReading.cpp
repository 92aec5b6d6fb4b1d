/*
 * Gives callers the platform's comment characters as a string of their own.
 */
#include "run/SectionReading.h"

#include "platform/Factory.h"

namespace section {

std::string folderComments() {
  return std::string(platform::pathRules().folderComments);
}

}  // namespace section
