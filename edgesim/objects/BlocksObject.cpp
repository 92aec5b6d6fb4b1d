#include "edgesim/objects/BlocksObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/BlockObject.h"
#include "edgesim/objects/ItemLookup.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

BlocksObject::BlocksObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : SimObject("Blocks", std::move(session), {document}), m_document(std::move(document)) {
  members().add({109}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(m_document->blocks.size()));
  });
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    return block(namedItem(m_document->blocks, arguments.value(0)));
  });
}

Variant BlocksObject::block(const std::shared_ptr<Block>& item) {
  return makeObject<BlockObject>(sharedSession(), m_document, item);
}

std::vector<Variant> BlocksObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& item : m_document->blocks)
    result.push_back(block(item));
  return result;
}

}  // namespace edgesim
