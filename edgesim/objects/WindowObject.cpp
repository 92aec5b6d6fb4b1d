/*
 * Serves one readable member, which hands out a new selection-set object on the window's own
 * session.
 */
#include "edgesim/objects/WindowObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/SelectSetObject.h"

namespace edgesim {

// The lineage is empty, so no detached model element can make the window fail.
WindowObject::WindowObject(std::shared_ptr<Session> session)
    : SimObject("Window", std::move(session), {}, classMembers()) {}

const MemberTable& WindowObject::classMembers() {
  using Self = WindowObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    members.add({}, {"SelectSet"},
                reader([](Self& self) { return makeObject<SelectSetObject>(self.sharedSession()); }));
  });
  return table;
}

}  // namespace edgesim
