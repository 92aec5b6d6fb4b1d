/*
 * Exposes one object of a sheet: its kind, text, visibility, layer and attribute sets. Reads and
 * writes go straight to the shared model element, so separate wrappers of the same object see each
 * other's changes. The sheet is held alongside because a layer name has to be checked against the
 * sheet's layers before it is stored.
 */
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
    : SimObject("DrawingObject", std::move(session), std::move(lineage), classMembers()),
      m_sheet(std::move(sheet)),
      m_object(std::move(object)) {}

const MemberTable& DrawingObjectObject::classMembers() {
  using Self = DrawingObjectObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    members.add({}, {"Kind"}, reader([](Self& self) { return self.m_object->kind; }));
    members.add({ids::drawingObject::Text}, {"Text"}, reader([](Self& self) { return self.m_object->text; }),
                writer([](Self& self, const Variant& value) {
                  // Refused before the conversion, so the old text survives a failed write.
                  if (value.isObject())
                    throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
                  self.m_object->text = value.asText();
                }));
    members.add({ids::drawingObject::Visible}, {"Visible"},
                reader([](Self& self) { return self.m_object->visible; }),
                writer([](Self& self, const Variant& value) { self.m_object->visible = value.asBool(); }));
    members.add({}, {"Layer"}, reader([](Self& self) { return self.m_object->layer; }),
                writer([](Self& self, const Variant& value) {
                  std::string name = value.asText();
                  const auto& layers = self.m_sheet->layers;
                  // Layers are linked by name, not by pointer, so this exact comparison is what
                  // keeps a write from naming a layer the sheet lacks. A sheet without layers
                  // refuses every name, and the object keeps its former layer when the write
                  // fails.
                  bool known = std::any_of(layers.begin(), layers.end(),
                                           [&](const auto& layer) { return layer->name == name; });
                  if (!known)
                    throw solidedge::Failure(solidedge::codes::invalidArg,
                                             "The sheet has no layer \"" + name + "\"");
                  self.m_object->layer = name;
                }));
    members.add({ids::drawingObject::AttributeSets}, {"AttributeSets"}, reader([](Self& self) {
                  // The collection gets this object's lineage unchanged; wrap() then extends it
                  // with the set when one is handed out.
                  return makeObject<AttributeSetsObject>(self.sharedSession(), self.lineage(), self.m_object);
                }));
    members.add(
        {ids::drawingObject::IsAttributeSetPresent}, {"IsAttributeSetPresent"}, [](Self& self, Args& args) {
          Arguments arguments(args, {"Name"}, 1);
          std::string name = arguments.text(0);
          const auto& sets = self.m_object->attributeSets;
          // Looks without creating or failing: an object without sets gives false, since any_of
          // over an empty range is false. The comparison is exact, as in the collection's own
          // lookup by name, so a name found here is also found by Item.
          return Variant(
              std::any_of(sets.begin(), sets.end(), [&](const auto& set) { return set->name == name; }));
        });
  });
  return table;
}

}  // namespace edgesim
