#include "edgesim/objects/SheetObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/DrawingObjectsObject.h"
#include "edgesim/objects/LayersObject.h"
#include "edgesim/objects/SheetSetupObject.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

namespace {

// Renaming a background sheet takes its working sheets along: they point to it by name.
void rename(Document& document, Sheet& sheet, const std::string& name) {
  if (name == sheet.name) return;
  if (name.empty()) throw Failure(codes::invalidArg, "A sheet needs a name");
  if (document.findSheet(name))
    throw Failure(codes::fail, "The draft has a sheet named \"" + name + "\" already");
  if (sheet.section == SectionKind::Background) {
    for (const auto& working : document.working)
      if (working->background == sheet.name) working->background = name;
  }
  sheet.name = name;
}

}  // namespace

SheetObject::SheetObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                         std::shared_ptr<Sheet> sheet)
    : SimObject("Sheet", std::move(session), {document, sheet}) {
  Session& state = this->session();
  members().add(
      {ids::sheet::Name}, {"Name"},
      [sheet](Args& args) {
        expectNoArguments(args);
        return Variant(sheet->name);
      },
      [document, sheet](const Variant& value, Args& args) {
        expectNoArguments(args);
        rename(*document, *sheet, value.asText());
      });
  members().add({ids::sheet::Activate}, {"Activate"}, [&state, document, sheet](Args& args) {
    expectNoArguments(args);
    if (document->activeSheet != sheet) state.selection().removeAll();
    document->activeSheet = sheet;
    document->view = sheet->section;
    return Variant();
  });
  members().add({ids::sheet::SheetSetup}, {"SheetSetup"}, [this, document, sheet](Args& args) {
    expectNoArguments(args);
    return makeObject<SheetSetupObject>(sharedSession(), document, sheet);
  });
  members().add({ids::sheet::DrawingObjects}, {"DrawingObjects"}, [this, document, sheet](Args& args) {
    expectNoArguments(args);
    return makeObject<DrawingObjectsObject>(sharedSession(), document, sheet);
  });
  members().add({ids::sheet::Layers}, {"Layers"}, [this, document, sheet](Args& args) {
    expectNoArguments(args);
    return makeObject<LayersObject>(sharedSession(), document, sheet);
  });
  members().add({}, {"SectionType"}, [sheet](Args& args) {
    expectNoArguments(args);
    return Variant(sectionType(sheet->section));
  });
  // The background sheet of a working sheet; nothing for a background sheet or one without.
  members().add({}, {"Background"}, [this, document, sheet](Args& args) {
    expectNoArguments(args);
    auto background = sheet->background.empty() ? nullptr : document->findSheet(sheet->background);
    if (!background) return Variant(solidedge::ObjectRef());
    return makeObject<SheetObject>(sharedSession(), document, background);
  });
}

}  // namespace edgesim
