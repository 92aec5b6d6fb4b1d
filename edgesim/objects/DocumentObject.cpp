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

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

DocumentObject::DocumentObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : SimObject("Document", std::move(session), {document}) {
  Session& state = this->session();
  members().add({}, {"FullName"}, [document](Args& args) {
    expectNoArguments(args);
    return Variant(document->fullName);
  });
  members().add({}, {"Name"}, [document](Args& args) {
    expectNoArguments(args);
    const std::string& fullName = document->fullName;
    return Variant(fullName.substr(fullName.find_last_of(platform::pathRules().nameSeparators) + 1));
  });
  members().add({}, {"Type"}, [document](Args& args) {
    expectNoArguments(args);
    return Variant(document->type);
  });
  members().add({}, {"ReadOnly"}, [document](Args& args) {
    expectNoArguments(args);
    return Variant(document->readOnly);
  });
  // Asks for write access to a document opened read-only; granted when its file is writable now.
  members().add({}, {"SeekWriteAccess"}, [document](Args& args) {
    Arguments arguments(args, {"WriteAccess"}, 1);
    bool granted = !isReadOnlyFile(document->fullName);
    if (granted) document->readOnly = false;
    arguments.setResult(0, granted);
    return Variant(granted);
  });
  auto activate = [&state, document](Args& args) {
    expectNoArguments(args);
    state.activate(document);
    return Variant();
  };
  auto save = [&state, document](Args& args) {
    expectNoArguments(args);
    state.save(*document);
    return Variant();
  };
  auto close = [&state, document](Args& args) {
    Arguments arguments(args, {"SaveChanges"}, 0);
    state.close(document, arguments.has(0) && arguments.boolean(0));
    return Variant();
  };
  auto properties = [this, document](Args& args) {
    expectNoArguments(args);
    return makeObject<PropertySetsObject>(sharedSession(), document);
  };
  if (!document->isDraft()) {
    members().add({}, {"Activate"}, activate);
    members().add({}, {"Save"}, save);
    members().add({}, {"Close"}, close);
    members().add({}, {"Properties"}, properties);
    return;
  }
  members().add({1}, {"Activate"}, activate);
  members().add({}, {"Save"}, save);
  members().add({6}, {"Close"}, close);
  members().add({52}, {"Properties"}, properties);
  members().add({68}, {"UnitsOfMeasure"}, [this, document](Args& args) {
    expectNoArguments(args);
    return makeObject<UnitsObject>(sharedSession(), document);
  });
  members().add({4197}, {"Sheets"}, [this, document](Args& args) {
    expectNoArguments(args);
    return makeObject<SheetsObject>(sharedSession(), document, std::nullopt);
  });
  members().add({4198}, {"ActiveSheet"}, [this, document](Args& args) {
    expectNoArguments(args);
    if (!document->activeSheet) throw solidedge::Failure(solidedge::codes::fail, "The draft has no sheet");
    return makeObject<SheetObject>(sharedSession(), document, document->activeSheet);
  });
  members().add({4199}, {"Sections"}, [this, document](Args& args) {
    expectNoArguments(args);
    return makeObject<SectionsObject>(sharedSession(), document);
  });
  // Refreshes the display of property texts; EdgeSim shows nothing, the call is journaled.
  members().add({4213}, {"UpdatePropertyTextDisplay"}, [](Args& args) {
    expectNoArguments(args);
    return Variant();
  });
  members().add({4217}, {"Blocks"}, [this, document](Args& args) {
    expectNoArguments(args);
    return makeObject<BlocksObject>(sharedSession(), document);
  });
}

}  // namespace edgesim
