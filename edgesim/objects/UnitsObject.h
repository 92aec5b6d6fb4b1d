#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// A draft's units of measure: formats lengths given in metres.
class UnitsObject : public SimObject {
 public:
  UnitsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<Document> m_document;
};

}  // namespace edgesim
