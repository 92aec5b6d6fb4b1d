#include "edgesim/objects/SectionObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/SheetsObject.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

SectionObject::SectionObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                             SectionKind kind)
    : SimObject("Section", std::move(session), {document}) {
  members().add({solidedge::ids::section::Sheets}, {"Sheets"}, reader([this, document, kind] {
                  return makeObject<SheetsObject>(sharedSession(), document, kind);
                }));
  members().add({}, {"Type"}, reader([kind] { return sectionType(kind); }));
}

}  // namespace edgesim
