#include "edgesim/objects/DrawingObjectObject.h"

#include <algorithm>

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/AttributeSetsObject.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

void writeText(DrawingObject& object, const Variant& value) {
  if (value.isObject()) throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
  object.text = value.asText();
}

void writeLayer(const Sheet& sheet, DrawingObject& object, const Variant& value) {
  std::string name = value.asText();
  bool known = std::any_of(sheet.layers.begin(), sheet.layers.end(),
                           [&](const auto& layer) { return layer->name == name; });
  if (!known)
    throw solidedge::Failure(solidedge::codes::invalidArg, "The sheet has no layer \"" + name + "\"");
  object.layer = name;
}

}  // namespace

DrawingObjectObject::DrawingObjectObject(std::shared_ptr<Session> session, Lineage lineage,
                                         std::shared_ptr<Sheet> sheet, std::shared_ptr<DrawingObject> object)
    : SimObject(std::string(object->traits().name), std::move(session), std::move(lineage),
                classMembers(object->kind)),
      m_sheet(std::move(sheet)),
      m_object(std::move(object)) {}

const MemberTable& DrawingObjectObject::classMembers(ObjectKind kind) {
  static const auto tables = [] {
    std::vector<MemberTable> all;
    for (const ObjectKindTraits& traits : objectKinds)
      all.push_back(membersOf(traits));
    return all;
  }();
  return tables[static_cast<std::size_t>(kind)];
}

MemberTable DrawingObjectObject::membersOf(const ObjectKindTraits& traits) {
  using Self = DrawingObjectObject;
  return memberTableOf<Self>([&traits](MembersOf<Self>& members) {
    members.add({}, {"Type"}, reader([](Self& self) { return self.m_object->traits().type; }));
    if (traits.text == TextMember::Text) {
      members.add({ids::drawingObject::Text}, {"Text"},
                  reader([](Self& self) { return self.m_object->text; }),
                  writer([](Self& self, const Variant& value) { writeText(*self.m_object, value); }));
    } else if (traits.text == TextMember::BalloonText) {
      members.add({}, {"BalloonText"}, reader([](Self& self) { return self.m_object->text; }),
                  writer([](Self& self, const Variant& value) { writeText(*self.m_object, value); }));
    }
    if (traits.visible) {
      members.add({ids::drawingObject::Visible}, {"Visible"},
                  reader([](Self& self) { return self.m_object->visible; }),
                  writer([](Self& self, const Variant& value) { self.m_object->visible = value.asBool(); }));
    }
    if (traits.layer) {
      members.add(
          {}, {"Layer"}, reader([](Self& self) { return self.m_object->layer; }),
          writer([](Self& self, const Variant& value) { writeLayer(*self.m_sheet, *self.m_object, value); }));
    }
    if (traits.named) members.add({}, {"Name"}, reader([](Self& self) { return self.m_object->name; }));
    if (!traits.attributeSets) return;
    members.add({ids::drawingObject::AttributeSets}, {"AttributeSets"}, reader([](Self& self) {
                  return makeObject<AttributeSetsObject>(self.sharedSession(), self.lineage(), self.m_object);
                }));
    members.add(
        {ids::drawingObject::IsAttributeSetPresent}, {"IsAttributeSetPresent"}, [](Self& self, Args& args) {
          Arguments arguments(args, {"Name"}, 1);
          std::string name = arguments.text(0);
          const auto& sets = self.m_object->attributeSets;
          return Variant(
              std::any_of(sets.begin(), sets.end(), [&](const auto& set) { return set->name == name; }));
        });
  });
}

}  // namespace edgesim
