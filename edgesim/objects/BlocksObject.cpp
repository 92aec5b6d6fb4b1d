/*
 * Shows a draft's blocks as a collection that can be counted and read by position or name, with no
 * members to add or remove them.
 */
#include "edgesim/objects/BlocksObject.h"

#include "edgesim/objects/BlockObject.h"

namespace edgesim {

BlocksObject::BlocksObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : CollectionObject(
          "Blocks", std::move(session), {document}, classMembers(), [document] { return document->blocks; },
          [document](const std::shared_ptr<Session>& session, Lineage, const Element& block) {
            // The lineage handed in goes unused, since BlockObject builds its own from the
            // document and the block.
            return makeObject<BlockObject>(session, document, block);
          }) {}

const MemberTable& BlocksObject::classMembers() {
  static const MemberTable table = memberTableOf<BlocksObject>([](MembersOf<BlocksObject>& members) {
    addCount(members, {solidedge::ids::blocks::Count});
    addItem(members);
  });
  return table;
}

}  // namespace edgesim
