#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// The open documents, in the order they were opened; Item knows them by full name.
class DocumentsObject : public CollectionObject<Document> {
 public:
  explicit DocumentsObject(std::shared_ptr<Session> session);

 private:
  static const MemberTable& classMembers();
};

}  // namespace edgesim
