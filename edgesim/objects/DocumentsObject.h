#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The open documents, in the order they were opened.
class DocumentsObject : public SimObject {
 public:
  explicit DocumentsObject(std::shared_ptr<Session> session);

 protected:
  std::vector<solidedge::Variant> enumerate() override;
};

}  // namespace edgesim
