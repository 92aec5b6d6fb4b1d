#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The application window, holder of the selection.
class WindowObject : public SimObject {
 public:
  explicit WindowObject(std::shared_ptr<Session> session);

 private:
  static const MemberTable& classMembers();
};

}  // namespace edgesim
