#include "edgesim/objects/SheetObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/DrawingObjectsObject.h"
#include "edgesim/objects/LayersObject.h"
#include "edgesim/objects/SheetSetupObject.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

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
      {ids::sheet::Name}, {"Name"}, reader([sheet] { return sheet->name; }),
      writer([document, sheet](const Variant& value) { rename(*document, *sheet, value.asText()); }));
  members().add({ids::sheet::Activate}, {"Activate"}, reader([&state, document, sheet] {
                  if (document->activeSheet != sheet) state.selection().removeAll();
                  document->activeSheet = sheet;
                  document->view = sheet->section;
                  return Variant();
                }));
  members().add({ids::sheet::SheetSetup}, {"SheetSetup"}, reader([this, document, sheet] {
                  return makeObject<SheetSetupObject>(sharedSession(), document, sheet);
                }));
  members().add({ids::sheet::DrawingObjects}, {"DrawingObjects"}, reader([this, document, sheet] {
                  return makeObject<DrawingObjectsObject>(sharedSession(), document, sheet);
                }));
  members().add({ids::sheet::Layers}, {"Layers"}, reader([this, document, sheet] {
                  return makeObject<LayersObject>(sharedSession(), document, sheet);
                }));
  members().add({}, {"SectionType"}, reader([sheet] { return sectionType(sheet->section); }));
  // The background sheet of a working sheet; nothing for a background sheet or one without.
  members().add({}, {"Background"}, reader([this, document, sheet] {
                  auto background =
                      sheet->background.empty() ? nullptr : document->findSheet(sheet->background);
                  if (!background) return Variant(solidedge::ObjectRef());
                  return makeObject<SheetObject>(sharedSession(), document, background);
                }));
}

}  // namespace edgesim
