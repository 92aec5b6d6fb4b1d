#include "edgesim/objects/SectionObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/SheetsObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

SectionObject::SectionObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                             SectionKind kind)
    : SimObject("Section", std::move(session), {document}) {
  members().add({104}, {"Sheets"}, [this, document, kind](Args& args) {
    expectNoArguments(args);
    return makeObject<SheetsObject>(sharedSession(), document, kind);
  });
  members().add({}, {"Type"}, [kind](Args& args) {
    expectNoArguments(args);
    return Variant(kind == SectionKind::Working ? 0 : 1);
  });
}

}  // namespace edgesim
