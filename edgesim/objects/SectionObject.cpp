#include "edgesim/objects/SectionObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/SheetsObject.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

SectionObject::SectionObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                             SectionKind kind)
    : SimObject("Section", std::move(session), {document}, classMembers()),
      m_document(std::move(document)),
      m_kind(kind) {}

const MemberTable& SectionObject::classMembers() {
  static const MemberTable table = memberTableOf<SectionObject>([](MembersOf<SectionObject>& members) {
    members.add({solidedge::ids::section::Sheets}, {"Sheets"}, reader([](SectionObject& self) {
                  // Each read makes a new wrapper. Passing a kind limits it to this section and
                  // selects the member table without AddSheet.
                  return makeObject<SheetsObject>(self.sharedSession(), self.m_document, self.m_kind);
                }));
    members.add({}, {"Type"}, reader([](SectionObject& self) { return sectionType(self.m_kind); }));
  });
  return table;
}

}  // namespace edgesim
