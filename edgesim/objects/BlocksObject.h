#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// The blocks of a draft.
class BlocksObject : public CollectionObject<Block> {
 public:
  BlocksObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document);

 private:
  static const MemberTable& classMembers();
};

}  // namespace edgesim
