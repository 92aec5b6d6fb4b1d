#include "edgesim/objects/DocumentObject.h"

#include "edgesim/DraftFile.h"
#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/BlocksObject.h"
#include "edgesim/objects/PropertySetsObject.h"
#include "edgesim/objects/SectionsObject.h"
#include "edgesim/objects/SheetObject.h"
#include "edgesim/objects/SheetsObject.h"
#include "edgesim/objects/UnitsObject.h"
#include "platform/Factory.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

DocumentObject::DocumentObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : SimObject("Document", std::move(session), {document}) {
  Session& state = this->session();
  members().add({}, {"FullName"}, reader([document] { return document->fullName; }));
  members().add({}, {"Name"}, reader([document] {
                  const std::string& fullName = document->fullName;
                  return fullName.substr(fullName.find_last_of(platform::pathRules().nameSeparators) + 1);
                }));
  members().add({}, {"Type"}, reader([document] { return document->type; }));
  members().add({}, {"ReadOnly"}, reader([document] { return document->readOnly; }));
  // Asks for write access to a document opened read-only; granted when its file is writable now.
  members().add({}, {"SeekWriteAccess"}, [document](Args& args) {
    Arguments arguments(args, {"WriteAccess"}, 1);
    bool granted = !isReadOnlyFile(document->fullName);
    if (granted) document->readOnly = false;
    arguments.setResult(0, granted);
    return Variant(granted);
  });
  auto activate = reader([&state, document] {
    state.activate(document);
    return Variant();
  });
  auto save = reader([&state, document] {
    state.save(*document);
    return Variant();
  });
  auto close = [&state, document](Args& args) {
    Arguments arguments(args, {"SaveChanges"}, 0);
    state.close(document, arguments.has(0) && arguments.boolean(0));
    return Variant();
  };
  auto properties =
      reader([this, document] { return makeObject<PropertySetsObject>(sharedSession(), document); });
  if (!document->isDraft()) {
    members().add({}, {"Activate"}, activate);
    members().add({}, {"Save"}, save);
    members().add({}, {"Close"}, close);
    members().add({}, {"Properties"}, properties);
    return;
  }
  members().add({ids::draft::Activate}, {"Activate"}, activate);
  members().add({}, {"Save"}, save);
  members().add({ids::draft::Close}, {"Close"}, close);
  members().add({ids::draft::Properties}, {"Properties"}, properties);
  members().add({ids::draft::UnitsOfMeasure}, {"UnitsOfMeasure"},
                reader([this, document] { return makeObject<UnitsObject>(sharedSession(), document); }));
  members().add({ids::draft::Sheets}, {"Sheets"}, reader([this, document] {
                  return makeObject<SheetsObject>(sharedSession(), document, std::nullopt);
                }));
  members().add({ids::draft::ActiveSheet}, {"ActiveSheet"}, reader([this, document] {
                  if (!document->activeSheet)
                    throw solidedge::Failure(solidedge::codes::fail, "The draft has no sheet");
                  return makeObject<SheetObject>(sharedSession(), document, document->activeSheet);
                }));
  members().add({ids::draft::Sections}, {"Sections"},
                reader([this, document] { return makeObject<SectionsObject>(sharedSession(), document); }));
  // Refreshes the display of property texts; EdgeSim shows nothing, the call is journaled.
  members().add({ids::draft::UpdatePropertyTextDisplay}, {"UpdatePropertyTextDisplay"},
                reader([] { return Variant(); }));
  members().add({ids::draft::Blocks}, {"Blocks"},
                reader([this, document] { return makeObject<BlocksObject>(sharedSession(), document); }));
}

}  // namespace edgesim
