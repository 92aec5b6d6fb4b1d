#include "edgesim/objects/PropertySetsObject.h"

#include "edgesim/objects/PropertySetObject.h"

namespace edgesim {

PropertySetsObject::PropertySetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : CollectionObject(
          "PropertySets", std::move(session), {document}, [document] { return document->propertySets; },
          [document](const std::shared_ptr<Session>& session, Lineage, const Element& set) {
            return makeObject<PropertySetObject>(session, document, set);
          }) {
  addCount({});
  addItem();
}

}  // namespace edgesim
