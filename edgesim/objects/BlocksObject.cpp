#include "edgesim/objects/BlocksObject.h"

#include "edgesim/objects/BlockObject.h"

namespace edgesim {

BlocksObject::BlocksObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : CollectionObject(
          "Blocks", std::move(session), {document}, [document] { return document->blocks; },
          [document](const std::shared_ptr<Session>& session, Lineage, const Element& block) {
            return makeObject<BlockObject>(session, document, block);
          }) {
  addCount({solidedge::ids::blocks::Count});
  addItem();
}

}  // namespace edgesim
