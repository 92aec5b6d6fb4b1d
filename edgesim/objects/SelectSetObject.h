#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The selection on the active sheet of the active document.
class SelectSetObject : public SimObject {
 public:
  explicit SelectSetObject(std::shared_ptr<Session> session);

 private:
  static const MemberTable& classMembers();
};

}  // namespace edgesim
