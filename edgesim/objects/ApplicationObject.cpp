#include "edgesim/objects/ApplicationObject.h"

#include "edgesim/CommandRunner.h"
#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/DocumentObject.h"
#include "edgesim/objects/DocumentsObject.h"
#include "edgesim/objects/WindowObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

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
  members().add({2}, {"ActiveDocument"}, [this](Args& args) {
    expectNoArguments(args);
    return makeObject<DocumentObject>(sharedSession(), this->session().requireActiveDocument());
  });
  members().add({8}, {"ActiveWindow"}, [this](Args& args) {
    expectNoArguments(args);
    return makeObject<WindowObject>(sharedSession());
  });
  members().add({18}, {"DisplayAlerts"}, flagReader(state.displayAlerts), flagWriter(state.displayAlerts));
  members().add({21}, {"Documents"}, [this](Args& args) {
    expectNoArguments(args);
    return makeObject<DocumentsObject>(sharedSession());
  });
  members().add({29}, {"Interactive"}, flagReader(state.interactive), flagWriter(state.interactive));
  members().add({40}, {"Quit"}, [&state](Args& args) {
    expectNoArguments(args);
    state.quit();
    return Variant();
  });
  members().add({58}, {"Version"}, [&state](Args& args) {
    expectNoArguments(args);
    return Variant(state.options().versionText);
  });
  members().add({59}, {"Visible"}, flagReader(state.visible), flagWriter(state.visible));
  members().add(
      {62}, {"WindowState"},
      [&state](Args& args) {
        expectNoArguments(args);
        return Variant(state.windowState);
      },
      [&state](const Variant& value, Args& args) {
        expectNoArguments(args);
        state.windowState = value.asInt();
      });
  // Lets the application catch up with pending work; EdgeSim has none, the call is journaled.
  members().add({63}, {"DoIdle"}, [](Args& args) {
    expectNoArguments(args);
    return Variant();
  });
  members().add({76}, {"ActiveDocumentType"}, [&state](Args& args) {
    expectNoArguments(args);
    return Variant(state.requireActiveDocument()->type);
  });
  members().add({79}, {"StartCommand"}, [&state](Args& args) {
    Arguments arguments(args, {"CommandID"}, 1);
    runCommand(state, arguments.integer(0));
    return Variant();
  });
}

}  // namespace edgesim
