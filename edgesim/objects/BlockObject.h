#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One block of a draft; it can be deleted.
class BlockObject : public SimObject {
 public:
  BlockObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
              std::shared_ptr<Block> block);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<Document> m_document;
  std::shared_ptr<Block> m_block;
};

}  // namespace edgesim
