#include "edgesim/objects/BlockObject.h"

#include "edgesim/objects/Arguments.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

namespace ids = solidedge::ids;

BlockObject::BlockObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                         std::shared_ptr<Block> block)
    : SimObject("Block", std::move(session), {document, block}, classMembers()),
      m_document(std::move(document)),
      m_block(std::move(block)) {}

const MemberTable& BlockObject::classMembers() {
  static const MemberTable table = memberTableOf<BlockObject>([](MembersOf<BlockObject>& members) {
    members.add({ids::block::Name}, {"Name"}, reader([](BlockObject& self) { return self.m_block->name; }));
    members.add({ids::block::Delete}, {"Delete"}, reader([](BlockObject& self) {
                  // Erasing drops the list's reference, but m_block still holds the block, so it
                  // can be marked afterwards. The mark tells other holders of the same block that
                  // it has left the document.
                  std::erase(self.m_document->blocks, self.m_block);
                  self.m_block->detached = true;
                  return solidedge::Variant();
                }));
  });
  return table;
}

}  // namespace edgesim
