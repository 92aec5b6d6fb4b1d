#include "edgesim/objects/AttributeObject.h"

#include "edgesim/objects/Arguments.h"

namespace edgesim {

using solidedge::Variant;

AttributeObject::AttributeObject(std::shared_ptr<Session> session, Lineage lineage,
                                 std::shared_ptr<Attribute> attribute)
    : SimObject("Attribute", std::move(session), std::move(lineage)) {
  members().add({}, {"Name"}, reader([attribute] { return attribute->name; }));
  members().add({}, {"Type"}, reader([attribute] { return attribute->type; }));
  members().add({}, {"Value"}, reader([attribute] { return attribute->value; }),
                writer([attribute](const Variant& value) {
                  if (value.isObject())
                    throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
                  attribute->value = value.asText();
                }));
}

}  // namespace edgesim
