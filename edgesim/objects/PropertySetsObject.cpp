#include "edgesim/objects/PropertySetsObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/ItemLookup.h"
#include "edgesim/objects/PropertySetObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

PropertySetsObject::PropertySetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : SimObject("PropertySets", std::move(session), {document}), m_document(std::move(document)) {
  members().add({}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(m_document->propertySets.size()));
  });
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    return set(namedItem(m_document->propertySets, arguments.value(0)));
  });
}

Variant PropertySetsObject::set(const std::shared_ptr<PropertySet>& item) {
  return makeObject<PropertySetObject>(sharedSession(), m_document, item);
}

std::vector<Variant> PropertySetsObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& item : m_document->propertySets)
    result.push_back(set(item));
  return result;
}

}  // namespace edgesim
