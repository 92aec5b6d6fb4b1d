#include "edgesim/objects/PropertyObject.h"

#include <cmath>

#include "edgesim/objects/Arguments.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Variant;
namespace ids = solidedge::ids;

Variant storablePropertyValue(const Variant& value) {
  if (value.isObject() || value.kind() == Variant::Kind::List)
    throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
  if (value.kind() == Variant::Kind::Double && !std::isfinite(value.asDouble()))
    throw solidedge::Failure(solidedge::codes::invalidArg, "A property value must be a finite number");
  return value;
}

PropertyObject::PropertyObject(std::shared_ptr<Session> session, Lineage lineage,
                               std::shared_ptr<Property> property)
    : SimObject("Property", std::move(session), std::move(lineage)) {
  members().add({}, {"Name"}, reader([property] { return property->name; }));
  members().add({ids::property::Value, ids::DefaultMember}, {"Value"},
                reader([property] { return property->value; }),
                writer([property](const Variant& value) { property->value = storablePropertyValue(value); }));
}

}  // namespace edgesim
