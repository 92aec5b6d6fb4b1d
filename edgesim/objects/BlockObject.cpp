#include "edgesim/objects/BlockObject.h"

#include "edgesim/objects/Arguments.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

namespace ids = solidedge::ids;

BlockObject::BlockObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                         std::shared_ptr<Block> block)
    : SimObject("Block", std::move(session), {document, block}) {
  members().add({ids::block::Name}, {"Name"}, reader([block] { return block->name; }));
  members().add({ids::block::Delete}, {"Delete"}, reader([document, block] {
                  std::erase(document->blocks, block);
                  block->detached = true;
                  return solidedge::Variant();
                }));
}

}  // namespace edgesim
