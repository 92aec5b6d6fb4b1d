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
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

// isDraft() is read while document still holds its pointer, because the base class is initialized
// before m_document takes it over.
DocumentObject::DocumentObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : SimObject("Document", std::move(session), {document}, classMembers(document->isDraft())),
      m_document(std::move(document)) {}

// Drafts have their own members, and dispatch identifiers for some that every document has.
const MemberTable& DocumentObject::classMembers(bool draft) {
  // Both tables are built at the first call, whichever kind of document comes first, and are then
  // shared by later objects.
  static const MemberTable drafts =
      memberTableOf<DocumentObject>([](MembersOf<DocumentObject>& members) { addMembers(members, true); });
  static const MemberTable others =
      memberTableOf<DocumentObject>([](MembersOf<DocumentObject>& members) { addMembers(members, false); });
  return draft ? drafts : others;
}

void DocumentObject::addMembers(MembersOf<DocumentObject>& members, bool draft) {
  using Self = DocumentObject;
  const auto draftId = [draft](solidedge::DispId id) {
    return draft ? std::vector<solidedge::DispId>{id} : std::vector<solidedge::DispId>{};
  };
  members.add({}, {"FullName"}, reader([](Self& self) { return self.m_document->fullName; }));
  members.add({}, {"Name"}, reader([](Self& self) {
                const std::string& fullName = self.m_document->fullName;
                return fullName.substr(fullName.find_last_of(platform::pathRules().nameSeparators) + 1);
              }));
  members.add({}, {"Type"}, reader([](Self& self) { return self.m_document->type; }));
  members.add({}, {"ReadOnly"}, reader([](Self& self) { return self.m_document->readOnly; }));
  // Asks for write access to a document opened read-only; granted when its file is writable now.
  members.add({}, {"SeekWriteAccess"}, [](Self& self, Args& args) {
    Arguments arguments(args, {"WriteAccess"}, 1);
    bool granted = !isReadOnlyFile(self.m_document->fullName);
    if (granted) self.m_document->readOnly = false;
    arguments.setResult(0, granted);
    return Variant(granted);
  });
  members.add(draftId(ids::draft::Activate), {"Activate"}, reader([](Self& self) {
                self.session().activate(self.m_document);
                return Variant();
              }));
  members.add({}, {"Save"}, reader([](Self& self) {
                self.session().save(*self.m_document);
                return Variant();
              }));
  members.add(draftId(ids::draft::Close), {"Close"}, [](Self& self, Args& args) {
    // RouteWorkbook routes the document to the recipients of its routing slip; EdgeSim has none to route to.
    Arguments arguments(args, {"SaveChanges", "Filename", "RouteWorkbook"}, 0);
    self.session().close(self.m_document, arguments.has(0) && arguments.boolean(0),
                         arguments.has(1) ? arguments.text(1) : std::string());
    return Variant();
  });
  members.add(draftId(ids::draft::Properties), {"Properties"}, reader([](Self& self) {
                return makeObject<PropertySetsObject>(self.sharedSession(), self.m_document);
              }));
  if (!draft) return;
  members.add({ids::draft::UnitsOfMeasure}, {"UnitsOfMeasure"}, reader([](Self& self) {
                return makeObject<UnitsObject>(self.sharedSession(), self.m_document);
              }));
  members.add({ids::draft::Sheets}, {"Sheets"}, reader([](Self& self) {
                return makeObject<SheetsObject>(self.sharedSession(), self.m_document, std::nullopt);
              }));
  members.add({ids::draft::ActiveSheet}, {"ActiveSheet"}, reader([](Self& self) {
                if (!self.m_document->activeSheet)
                  throw solidedge::Failure(solidedge::codes::fail, "The draft has no sheet");
                return makeObject<SheetObject>(self.sharedSession(), self.m_document,
                                               self.m_document->activeSheet);
              }));
  members.add({ids::draft::Sections}, {"Sections"}, reader([](Self& self) {
                return makeObject<SectionsObject>(self.sharedSession(), self.m_document);
              }));
  // Refreshes the display of property texts; EdgeSim shows nothing, the call is journaled.
  members.add({ids::draft::UpdatePropertyTextDisplay}, {"UpdatePropertyTextDisplay"},
              reader([](Self&) { return Variant(); }));
  members.add({ids::draft::Blocks}, {"Blocks"}, reader([](Self& self) {
                return makeObject<BlocksObject>(self.sharedSession(), self.m_document);
              }));
}

}  // namespace edgesim
