/*
 * Presents a document's property sets as a collection that can be counted and indexed. The list is
 * read from the document on each call, and items come out as PropertySetObject wrappers.
 */
#include "edgesim/objects/PropertySetsObject.h"

#include "edgesim/objects/PropertySetObject.h"

namespace edgesim {

PropertySetsObject::PropertySetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : CollectionObject(
          "PropertySets", std::move(session), {document}, classMembers(),
          [document] { return document->propertySets; },
          [document](const std::shared_ptr<Session>& session, Lineage, const Element& set) {
            // The lineage passed in goes unused, because PropertySetObject builds its own from the
            // document and the set.
            return makeObject<PropertySetObject>(session, document, set);
          }) {}

const MemberTable& PropertySetsObject::classMembers() {
  using Self = PropertySetsObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    addCount(members, {});
    addItem(members);
  });
  return table;
}

}  // namespace edgesim
