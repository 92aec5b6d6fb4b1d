#include "edgesim/objects/ApplicationObject.h"

#include "edgesim/CommandRunner.h"
#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/DocumentObject.h"
#include "edgesim/objects/DocumentsObject.h"
#include "edgesim/objects/WindowObject.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace application = solidedge::ids::application;

namespace {

MemberTable::Reader flagReader(const bool& flag) {
  return reader([&flag] { return flag; });
}

MemberTable::Writer flagWriter(bool& flag) {
  return writer([&flag](const Variant& value) { flag = value.asBool(); });
}

}  // namespace

ApplicationObject::ApplicationObject(std::shared_ptr<Session> session)
    : SimObject("Application", std::move(session), {}) {
  Session& state = this->session();
  members().add({application::ActiveDocument}, {"ActiveDocument"}, reader([this] {
                  return makeObject<DocumentObject>(sharedSession(), this->session().requireActiveDocument());
                }));
  members().add({application::ActiveWindow}, {"ActiveWindow"},
                reader([this] { return makeObject<WindowObject>(sharedSession()); }));
  members().add({application::DisplayAlerts}, {"DisplayAlerts"}, flagReader(state.displayAlerts),
                flagWriter(state.displayAlerts));
  members().add({application::Documents}, {"Documents"},
                reader([this] { return makeObject<DocumentsObject>(sharedSession()); }));
  members().add({application::Interactive}, {"Interactive"}, flagReader(state.interactive),
                flagWriter(state.interactive));
  members().add({application::Quit}, {"Quit"}, reader([&state] {
                  state.quit();
                  return Variant();
                }));
  members().add({application::Version}, {"Version"},
                reader([&state] { return state.options().versionText; }));
  members().add({application::Visible}, {"Visible"}, flagReader(state.visible), flagWriter(state.visible));
  members().add({application::WindowState}, {"WindowState"}, reader([&state] { return state.windowState; }),
                writer([&state](const Variant& value) { state.windowState = value.asInt(); }));
  // Lets the application catch up with pending work; EdgeSim has none, the call is journaled.
  members().add({application::DoIdle}, {"DoIdle"}, reader([] { return Variant(); }));
  members().add({application::ActiveDocumentType}, {"ActiveDocumentType"},
                reader([&state] { return state.requireActiveDocument()->type; }));
  members().add({application::StartCommand}, {"StartCommand"}, [&state](Args& args) {
    Arguments arguments(args, {"CommandID"}, 1);
    runCommand(state, arguments.integer(0));
    return Variant();
  });
}

}  // namespace edgesim
