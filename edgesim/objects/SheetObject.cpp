#include "edgesim/objects/SheetObject.h"

#include "edgesim/SheetPicture.h"
#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/DrawingObjectsObject.h"
#include "edgesim/objects/LayersObject.h"
#include "edgesim/objects/SheetSetupObject.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

namespace {

// Renaming a background sheet takes its working sheets along: they point to it by name.
void rename(Document& document, Sheet& sheet, const std::string& name) {
  // Must come before the duplicate check, which would otherwise find this very sheet and refuse
  // its own name.
  if (name == sheet.name) return;
  if (name.empty()) throw Failure(codes::invalidArg, "A sheet needs a name");
  if (document.findSheet(name))
    throw Failure(codes::fail, "The draft has a sheet named \"" + name + "\" already");
  if (sheet.section == SectionKind::Background) {
    // Compares with the old name, so sheet.name may change only after this loop. When background
    // "A" becomes "B", each working sheet that refers to "A" now refers to "B", and the others
    // stay as they are.
    for (const auto& working : document.working)
      if (working->background == sheet.name) working->background = name;
  }
  sheet.name = name;
}

}  // namespace

// The lineage copies both pointers before the members take them by move, as the base is
// initialised first.
SheetObject::SheetObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                         std::shared_ptr<Sheet> sheet)
    : SimObject("Sheet", std::move(session), {document, sheet}, classMembers()),
      m_document(std::move(document)),
      m_sheet(std::move(sheet)) {}

const MemberTable& SheetObject::classMembers() {
  static const MemberTable table = memberTableOf<SheetObject>([](MembersOf<SheetObject>& members) {
    members.add({ids::sheet::Name}, {"Name"}, reader([](SheetObject& self) { return self.m_sheet->name; }),
                writer([](SheetObject& self, const Variant& value) {
                  rename(*self.m_document, *self.m_sheet, value.asText());
                }));
    members.add({ids::sheet::Activate}, {"Activate"}, reader([](SheetObject& self) {
                  Document& document = *self.m_document;
                  if (!isUsersSection(self.m_sheet->section))
                    throw Failure(codes::fail, "A sheet of section type " +
                                                   std::to_string(sectionType(self.m_sheet->section)) +
                                                   " cannot be activated");
                  if (document.activeSheet != self.m_sheet) self.session().selection().removeAll();
                  document.activeSheet = self.m_sheet;
                  document.view = self.m_sheet->section;
                  return Variant();
                }));
    members.add({ids::sheet::SheetSetup}, {"SheetSetup"}, reader([](SheetObject& self) {
                  return makeObject<SheetSetupObject>(self.sharedSession(), self.m_document, self.m_sheet);
                }));
    members.add({ids::sheet::DrawingObjects}, {"DrawingObjects"}, reader([](SheetObject& self) {
                  return makeObject<DrawingObjectsObject>(self.sharedSession(), self.m_document,
                                                          self.m_sheet);
                }));
    members.add({ids::sheet::Layers}, {"Layers"}, reader([](SheetObject& self) {
                  return makeObject<LayersObject>(self.sharedSession(), self.m_document, self.m_sheet);
                }));
    // The sheet's picture onto the clipboard, in place of what it held.
    members.add(
        {}, {"CopyEMFToClipboard"}, reader([](SheetObject& self) {
          try {
            self.session().clipboard().writePicture(sheetPicture(*self.m_sheet, self.session().metafiles()));
          } catch (const platform::ServiceError& error) {
            throw Failure(codes::fail, error.description());
          }
          return Variant();
        }));
    members.add({}, {"SectionType"},
                reader([](SheetObject& self) { return sectionType(self.m_sheet->section); }));
    // The background sheet of a working sheet; nothing for a background sheet or one without.
    members.add({}, {"Background"}, reader([](SheetObject& self) {
                  const Sheet& sheet = *self.m_sheet;
                  auto background =
                      sheet.background.empty() ? nullptr : self.m_document->findSheet(sheet.background);
                  if (!background) return Variant(solidedge::ObjectRef());
                  return makeObject<SheetObject>(self.sharedSession(), self.m_document, background);
                }));
  });
  return table;
}

}  // namespace edgesim
