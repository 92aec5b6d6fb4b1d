#include "edgesim/objects/PropertySetsObject.h"

#include "edgesim/objects/PropertySetObject.h"

namespace edgesim {

PropertySetsObject::PropertySetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : CollectionObject("PropertySets", std::move(session), {document}), m_document(std::move(document)) {
  addCount({});
  addItem();
}

std::vector<PropertySetsObject::Element> PropertySetsObject::elements() {
  return m_document->propertySets;
}

solidedge::Variant PropertySetsObject::wrap(const Element& set) {
  return makeObject<PropertySetObject>(sharedSession(), m_document, set);
}

}  // namespace edgesim
