#include "edgesim/objects/SectionsObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/SectionObject.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

SectionsObject::SectionsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : SimObject("Sections", std::move(session), {document}, classMembers()),
      m_document(std::move(document)) {}

const MemberTable& SectionsObject::classMembers() {
  static const MemberTable table = memberTableOf<SectionsObject>([](MembersOf<SectionsObject>& members) {
    members.add({ids::DefaultMember}, {"Item"}, [](SectionsObject& self, Args& args) {
      Arguments arguments(args, {"Index"}, 1);
      std::int32_t position = arguments.integer(0);
      if (position < 1 || position > static_cast<std::int32_t>(sectionKinds.size()))
        throw solidedge::Failure(solidedge::codes::badIndex,
                                 "Invalid section index " + std::to_string(position));
      return self.section(sectionKinds[static_cast<std::size_t>(position - 1)]);
    });
    members.add({}, {"Count"},
                reader([](SectionsObject&) { return static_cast<std::int32_t>(sectionKinds.size()); }));
    members.add({ids::sections::WorkingSection}, {"WorkingSection"},
                reader([](SectionsObject& self) { return self.section(SectionKind::Working); }));
    members.add({ids::sections::BackgroundSection}, {"BackgroundSection"},
                reader([](SectionsObject& self) { return self.section(SectionKind::Background); }));
  });
  return table;
}

Variant SectionsObject::section(SectionKind kind) {
  return makeObject<SectionObject>(sharedSession(), m_document, kind);
}

std::vector<Variant> SectionsObject::enumerate() {
  std::vector<Variant> all;
  for (SectionKind kind : sectionKinds)
    all.push_back(section(kind));
  return all;
}

}  // namespace edgesim
