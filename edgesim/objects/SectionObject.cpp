#include "edgesim/objects/SectionObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/SheetsObject.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

SectionObject::SectionObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                             SectionKind kind)
    : SimObject("Section", std::move(session), {document}) {
  members().add({ids::section::Sheets}, {"Sheets"}, [this, document, kind](Args& args) {
    expectNoArguments(args);
    return makeObject<SheetsObject>(sharedSession(), document, kind);
  });
  members().add({}, {"Type"}, [kind](Args& args) {
    expectNoArguments(args);
    return Variant(sectionType(kind));
  });
}

}  // namespace edgesim
