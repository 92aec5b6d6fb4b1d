#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The blocks of a draft.
class BlocksObject : public SimObject {
 public:
  BlocksObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document);

 protected:
  std::vector<solidedge::Variant> enumerate() override;

 private:
  solidedge::Variant block(const std::shared_ptr<Block>& item);

  std::shared_ptr<Document> m_document;
};

}  // namespace edgesim
