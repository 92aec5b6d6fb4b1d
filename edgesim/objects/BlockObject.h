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
};

}  // namespace edgesim
