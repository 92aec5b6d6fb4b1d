#include "edgesim/objects/ApplicationObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/DocumentObject.h"
#include "edgesim/objects/DocumentsObject.h"
#include "edgesim/objects/WindowObject.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace application = solidedge::ids::application;

ApplicationObject::ApplicationObject(std::shared_ptr<Session> session)
    : SimObject("Application", std::move(session), {}, classMembers()) {}

const MemberTable& ApplicationObject::classMembers() {
  using Self = ApplicationObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    const auto addFlag = [&members](std::vector<solidedge::DispId> ids, const char* name,
                                    bool Session::*flag) {
      members.add(
          std::move(ids), {name}, reader([flag](Self& self) { return self.session().*flag; }),
          writer([flag](Self& self, const Variant& value) { self.session().*flag = value.asBool(); }));
    };
    members.add({application::ActiveDocument}, {"ActiveDocument"}, reader([](Self& self) {
                  return makeObject<DocumentObject>(self.sharedSession(),
                                                    self.session().requireActiveDocument());
                }));
    members.add({application::ActiveWindow}, {"ActiveWindow"},
                reader([](Self& self) { return makeObject<WindowObject>(self.sharedSession()); }));
    addFlag({application::DisplayAlerts}, "DisplayAlerts", &Session::displayAlerts);
    members.add({application::Documents}, {"Documents"},
                reader([](Self& self) { return makeObject<DocumentsObject>(self.sharedSession()); }));
    addFlag({application::Interactive}, "Interactive", &Session::interactive);
    // Known by name only: the Parts give them no number.
    addFlag({}, "ScreenUpdating", &Session::screenUpdating);
    addFlag({}, "DelayCompute", &Session::delayCompute);
    members.add({application::Quit}, {"Quit"}, reader([](Self& self) {
                  self.session().quit();
                  return Variant();
                }));
    members.add({application::Version}, {"Version"},
                reader([](Self& self) { return self.session().options().versionText; }));
    addFlag({application::Visible}, "Visible", &Session::visible);
    members.add({application::WindowState}, {"WindowState"},
                reader([](Self& self) { return self.session().windowState; }),
                writer([](Self& self, const Variant& value) { self.session().windowState = value.asInt(); }));
    // Lets the application catch up with pending work; EdgeSim has none, the call is journaled.
    members.add({application::DoIdle}, {"DoIdle"}, reader([](Self&) { return Variant(); }));
    members.add({application::ActiveDocumentType}, {"ActiveDocumentType"},
                reader([](Self& self) { return self.session().requireActiveDocument()->type; }));
    members.add({application::StartCommand}, {"StartCommand"}, [](Self& self, Args& args) {
      Arguments arguments(args, {"CommandID"}, 1);
      self.session().startCommand(arguments.integer(0));
      return Variant();
    });
  });
  return table;
}

}  // namespace edgesim
