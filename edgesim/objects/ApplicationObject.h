#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The application: documents, window, flags, commands and quitting.
class ApplicationObject : public SimObject {
 public:
  explicit ApplicationObject(std::shared_ptr<Session> session);

 private:
  static const MemberTable& classMembers();
};

}  // namespace edgesim
