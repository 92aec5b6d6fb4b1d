/*
 * Lets callers select everything on the active sheet, clear the selection and count it. The
 * selection itself belongs to the session; this object holds no state of its own and looks up the
 * active document and sheet at each call. It therefore follows a change of document or sheet
 * without being made anew.
 */
#include "edgesim/objects/SelectSetObject.h"

#include "edgesim/objects/Arguments.h"

namespace edgesim {

using solidedge::Variant;

namespace {

// Fails when there is no active sheet, so AddAll does not pass a null sheet on.
std::shared_ptr<Sheet> activeSheet(const Session& session) {
  auto document = session.requireActiveDocument();
  if (!document->activeSheet)
    throw solidedge::Failure(solidedge::codes::fail, "The active document has no sheet");
  return document->activeSheet;
}

}  // namespace

// The lineage is empty, so requireLive() finds nothing detached and the object outlasts any
// document.
SelectSetObject::SelectSetObject(std::shared_ptr<Session> session)
    : SimObject("SelectSet", std::move(session), {}, classMembers()) {}

const MemberTable& SelectSetObject::classMembers() {
  using Self = SelectSetObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    members.add({}, {"AddAll"}, reader([](Self& self) {
                  Session& state = self.session();
                  state.selection().addAll(activeSheet(state));
                  return Variant();
                }));
    members.add({}, {"RemoveAll"}, reader([](Self& self) {
                  self.session().selection().removeAll();
                  return Variant();
                }));
    members.add({}, {"Count"}, reader([](Self& self) {
                  Session& state = self.session();
                  // Unlike AddAll, Count does not demand a document: without one it asks for the
                  // objects on a null sheet.
                  auto document = state.activeDocument();
                  auto selected = state.selection().objectsOn(document ? document->activeSheet : nullptr);
                  return static_cast<std::int32_t>(selected.size());
                }));
  });
  return table;
}

}  // namespace edgesim
