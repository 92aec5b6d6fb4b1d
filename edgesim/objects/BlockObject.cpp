#include "edgesim/objects/BlockObject.h"

#include "edgesim/objects/Arguments.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

BlockObject::BlockObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                         std::shared_ptr<Block> block)
    : SimObject("Block", std::move(session), {document, block}) {
  members().add({ids::block::Name}, {"Name"}, [block](Args& args) {
    expectNoArguments(args);
    return Variant(block->name);
  });
  members().add({ids::block::Delete}, {"Delete"}, [document, block](Args& args) {
    expectNoArguments(args);
    std::erase(document->blocks, block);
    block->detached = true;
    return Variant();
  });
}

}  // namespace edgesim
