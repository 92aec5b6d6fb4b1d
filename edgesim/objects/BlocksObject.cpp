#include "edgesim/objects/BlocksObject.h"

#include "edgesim/objects/BlockObject.h"

namespace edgesim {

BlocksObject::BlocksObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : CollectionObject("Blocks", std::move(session), {document}), m_document(std::move(document)) {
  addCount({solidedge::ids::blocks::Count});
  addItem();
}

std::vector<BlocksObject::Element> BlocksObject::elements() {
  return m_document->blocks;
}

solidedge::Variant BlocksObject::wrap(const Element& block) {
  return makeObject<BlockObject>(sharedSession(), m_document, block);
}

}  // namespace edgesim
