#include "edgesim/objects/BlockObject.h"

#include "edgesim/objects/Arguments.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

BlockObject::BlockObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                         std::shared_ptr<Block> block)
    : SimObject("Block", std::move(session), {document, block}) {
  members().add({104}, {"Name"}, [block](Args& args) {
    expectNoArguments(args);
    return Variant(block->name);
  });
  members().add({112}, {"Delete"}, [document, block](Args& args) {
    expectNoArguments(args);
    std::erase(document->blocks, block);
    block->detached = true;
    return Variant();
  });
}

}  // namespace edgesim
