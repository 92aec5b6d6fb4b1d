#include "edgesim/objects/SelectSetObject.h"

#include "edgesim/objects/Arguments.h"

namespace edgesim {

using solidedge::Variant;

namespace {

std::shared_ptr<Sheet> activeSheet(const Session& session) {
  auto document = session.requireActiveDocument();
  if (!document->activeSheet)
    throw solidedge::Failure(solidedge::codes::fail, "The active document has no sheet");
  return document->activeSheet;
}

}  // namespace

SelectSetObject::SelectSetObject(std::shared_ptr<Session> session)
    : SimObject("SelectSet", std::move(session), {}) {
  Session& state = this->session();
  members().add({}, {"AddAll"}, reader([&state] {
                  state.selection().addAll(activeSheet(state));
                  return Variant();
                }));
  members().add({}, {"RemoveAll"}, reader([&state] {
                  state.selection().removeAll();
                  return Variant();
                }));
  members().add({}, {"Count"}, reader([&state] {
                  auto document = state.activeDocument();
                  auto selected = state.selection().objectsOn(document ? document->activeSheet : nullptr);
                  return static_cast<std::int32_t>(selected.size());
                }));
}

}  // namespace edgesim
