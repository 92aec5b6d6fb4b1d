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
namespace ids = solidedge::ids;

namespace {

MemberTable::Reader flagReader(const bool& flag) {
  return [&flag](Args& args) {
    expectNoArguments(args);
    return Variant(flag);
  };
}

MemberTable::Writer flagWriter(bool& flag) {
  return [&flag](const Variant& value, Args& args) {
    expectNoArguments(args);
    flag = value.asBool();
  };
}

}  // namespace

ApplicationObject::ApplicationObject(std::shared_ptr<Session> session)
    : SimObject("Application", std::move(session), {}) {
  Session& state = this->session();
  members().add({ids::application::ActiveDocument}, {"ActiveDocument"}, [this](Args& args) {
    expectNoArguments(args);
    return makeObject<DocumentObject>(sharedSession(), this->session().requireActiveDocument());
  });
  members().add({ids::application::ActiveWindow}, {"ActiveWindow"}, [this](Args& args) {
    expectNoArguments(args);
    return makeObject<WindowObject>(sharedSession());
  });
  members().add({ids::application::DisplayAlerts}, {"DisplayAlerts"}, flagReader(state.displayAlerts),
                flagWriter(state.displayAlerts));
  members().add({ids::application::Documents}, {"Documents"}, [this](Args& args) {
    expectNoArguments(args);
    return makeObject<DocumentsObject>(sharedSession());
  });
  members().add({ids::application::Interactive}, {"Interactive"}, flagReader(state.interactive),
                flagWriter(state.interactive));
  members().add({ids::application::Quit}, {"Quit"}, [&state](Args& args) {
    expectNoArguments(args);
    state.quit();
    return Variant();
  });
  members().add({ids::application::Version}, {"Version"}, [&state](Args& args) {
    expectNoArguments(args);
    return Variant(state.options().versionText);
  });
  members().add({ids::application::Visible}, {"Visible"}, flagReader(state.visible),
                flagWriter(state.visible));
  members().add(
      {ids::application::WindowState}, {"WindowState"},
      [&state](Args& args) {
        expectNoArguments(args);
        return Variant(state.windowState);
      },
      [&state](const Variant& value, Args& args) {
        expectNoArguments(args);
        state.windowState = value.asInt();
      });
  // Lets the application catch up with pending work; EdgeSim has none, the call is journaled.
  members().add({ids::application::DoIdle}, {"DoIdle"}, [](Args& args) {
    expectNoArguments(args);
    return Variant();
  });
  members().add({ids::application::ActiveDocumentType}, {"ActiveDocumentType"}, [&state](Args& args) {
    expectNoArguments(args);
    return Variant(state.requireActiveDocument()->type);
  });
  members().add({ids::application::StartCommand}, {"StartCommand"}, [&state](Args& args) {
    Arguments arguments(args, {"CommandID"}, 1);
    runCommand(state, arguments.integer(0));
    return Variant();
  });
}

}  // namespace edgesim
