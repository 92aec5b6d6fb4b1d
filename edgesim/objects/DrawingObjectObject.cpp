#include "edgesim/objects/DrawingObjectObject.h"

#include <algorithm>

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/AttributeSetsObject.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

DrawingObjectObject::DrawingObjectObject(std::shared_ptr<Session> session, Lineage lineage,
                                         std::shared_ptr<Sheet> sheet, std::shared_ptr<DrawingObject> object)
    : SimObject("DrawingObject", std::move(session), std::move(lineage)) {
  members().add({}, {"Kind"}, reader([object] { return object->kind; }));
  members().add({ids::drawingObject::Text}, {"Text"}, reader([object] { return object->text; }),
                writer([object](const Variant& value) {
                  if (value.isObject())
                    throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
                  object->text = value.asText();
                }));
  members().add({ids::drawingObject::Visible}, {"Visible"}, reader([object] { return object->visible; }),
                writer([object](const Variant& value) { object->visible = value.asBool(); }));
  members().add({}, {"Layer"}, reader([object] { return object->layer; }),
                writer([sheet, object](const Variant& value) {
                  std::string name = value.asText();
                  bool known = std::any_of(sheet->layers.begin(), sheet->layers.end(),
                                           [&](const auto& layer) { return layer->name == name; });
                  if (!known)
                    throw solidedge::Failure(solidedge::codes::invalidArg,
                                             "The sheet has no layer \"" + name + "\"");
                  object->layer = name;
                }));
  members().add({ids::drawingObject::AttributeSets}, {"AttributeSets"}, reader([this, object] {
                  return makeObject<AttributeSetsObject>(sharedSession(), this->lineage(), object);
                }));
  members().add({ids::drawingObject::IsAttributeSetPresent}, {"IsAttributeSetPresent"}, [object](Args& args) {
    Arguments arguments(args, {"Name"}, 1);
    std::string name = arguments.text(0);
    return Variant(std::any_of(object->attributeSets.begin(), object->attributeSets.end(),
                               [&](const auto& set) { return set->name == name; }));
  });
}

}  // namespace edgesim
