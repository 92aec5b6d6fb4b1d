#include "edgesim/objects/AttributeObject.h"

#include "edgesim/objects/Arguments.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

AttributeObject::AttributeObject(std::shared_ptr<Session> session, Lineage lineage,
                                 std::shared_ptr<Attribute> attribute)
    : SimObject("Attribute", std::move(session), std::move(lineage)) {
  members().add({}, {"Name"}, [attribute](Args& args) {
    expectNoArguments(args);
    return Variant(attribute->name);
  });
  members().add({}, {"Type"}, [attribute](Args& args) {
    expectNoArguments(args);
    return Variant(attribute->type);
  });
  members().add(
      {}, {"Value"},
      [attribute](Args& args) {
        expectNoArguments(args);
        return Variant(attribute->value);
      },
      [attribute](const Variant& value, Args& args) {
        expectNoArguments(args);
        if (value.isObject()) throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
        attribute->value = value.asText();
      });
}

}  // namespace edgesim
