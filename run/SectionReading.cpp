#include "run/SectionReading.h"

#include "platform/Factory.h"

namespace section {

std::string folderComments() {
  std::string comments = sheetnameComments;
  std::erase(comments, platform::folderSeparator());
  return comments;
}

}  // namespace section
