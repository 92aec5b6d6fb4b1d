#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Metafile.h"
#include "solidedge/automation/Automation.h"

namespace edgesim {

// The dispatch identifiers members are served under: Sorvane's own numbers, or every one of them moved
// (DISPID_VALUE and COM's reserved negative ids excepted) so that a client calling a number in place of the
// documented name finds nothing.
enum class DispatchIds { Standard, Shifted };

struct Options {
  std::string versionText = "224.00.00.000";
  std::int32_t windowState = 1;
  // Shared with Sorvane's clipboard clear; an in-memory clipboard when empty.
  std::shared_ptr<platform::Clipboard> clipboard;
  // Runs when a save has written and flushed its temporary file, before that replaces the document's
  // file; a test throws from it to show that a failed save leaves the old file intact.
  platform::BeforeReplace beforeReplace;
  // A faulty save: the file written has the first background sheet's objects left out (so that a check
  // after the save has something to catch); the open document stays as it was.
  bool corruptSave = false;
  // Faulty saves of another kind: the file written has the objects of the sheets of these names (of any
  // section) left out, as a save that loses a sheet the exchange never touched.
  std::vector<std::string> corruptSheets{};
  // How long after StartCommand returns a command takes effect, as in a busy application; 0: at once,
  // inside the call.
  std::int32_t commandLatencyMilliseconds = 0;
  // The clock that command latency is measured on; the system's steady clock when empty.
  std::shared_ptr<platform::Clock> clock = nullptr;
  DispatchIds dispatchIds = DispatchIds::Standard;
  // Draws sheets for CopyEMFToClipboard; the platform's when empty.
  std::shared_ptr<platform::MetafileService> metafiles = nullptr;
};

// One recorded call: the kind of object ("Application", "Sheet", ...), the operation ("get", "put",
// "call", "items"), the member as written, the arguments and the outcome ("ok" or "failed <code>").
struct JournalEntry {
  std::string object;
  std::string operation;
  std::string member;
  std::string arguments;
  std::string outcome;
};

// What an injected fault does when it fires: the call fails with the rule's failure; the process ends at
// once without answering or saving anything, as a crash; the call never returns, the process staying
// alive, as a hung application; or, while alerts are shown, a modal dialog opens (see Instance).
enum class FaultAction { Fail, Crash, Hang, Dialog };

// The exit status of a process that crashed by a rule (that of an abort, without the core file).
inline constexpr int crashExitStatus = 134;

// A member made to fail: on objects of kind `object` (empty: any), member `member` as written by the
// caller (a dispatch identifier in decimal or a name such as "AddSheet"; names ignore case), after `skip`
// calls that succeed, `times` times (-1: every time).
struct FaultRule {
  std::string object;
  std::string member;
  std::int32_t skip = 0;
  std::int32_t times = -1;
  solidedge::Failure failure{solidedge::codes::fail, "Injected failure"};
  FaultAction action = FaultAction::Fail;
};

// One running EdgeSim application with its open documents, journal and injected faults.
class Instance {
 public:
  explicit Instance(Options options = {});
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  solidedge::ObjectRef application();  // the same object on every call

  const std::vector<JournalEntry>& journal() const;
  void clearJournal();
  // Whether calls are journaled from now on; a served instance, whose journal nobody reads, does not.
  void keepJournal(bool kept);
  // A rule with the Dialog action opens a modal dialog at its call while DisplayAlerts is true (calls
  // while alerts are off neither open one nor count): that call and every later one are rejected as busy
  // (callRejected) until the user answers it; the first call after the answer is let through.
  void failOn(FaultRule rule);
  void clearFaults();
  bool answerDialog();  // what the user does; false when no dialog was open
  bool dialogOpen() const;

  // What a user does in the application (the command-line client's open, save, close, list).
  void openDocument(const std::string& path);      // becomes the active document; throws Failure
  void saveDocument(const std::string& path);      // empty: the active document
  void closeDocument(const std::string& path);     // empty: the active document; without saving
  std::vector<std::string> documentNames() const;  // full names in collection order
  std::string activeDocumentName() const;          // empty when none

  // Lets the started commands whose time has come take effect (a server calls it when it wakes; every
  // call does it first anyway). Gives how long until the next one is due, none when none waits.
  std::optional<std::chrono::milliseconds> runDueCommands();

  bool hasQuit() const;
  std::int32_t windowState() const;
  bool displayAlerts() const;
  bool interactive() const;
  bool screenUpdating() const;
  bool delayCompute() const;
  bool visible() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The stable text form of a draft file that `EdgeSim show` prints; throws Failure with a clear
// description when the file cannot be read or is no EdgeSim file.
std::string showFile(const std::string& path);

}  // namespace edgesim
