#include "edgesim/objects/WindowObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/SelectSetObject.h"

namespace edgesim {

WindowObject::WindowObject(std::shared_ptr<Session> session) : SimObject("Window", std::move(session), {}) {
  members().add({}, {"SelectSet"}, reader([this] { return makeObject<SelectSetObject>(sharedSession()); }));
}

}  // namespace edgesim
