#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edgesim/FaultList.h"
#include "edgesim/Instance.h"
#include "edgesim/Journal.h"
#include "edgesim/Selection.h"
#include "edgesim/model/Document.h"

namespace edgesim {

// The state of one running application: its open documents, the active one, the window's selection,
// the application flags, journal and faults. Shared by every automation object it hands out, so that
// references kept after the instance has gone fail instead of dangling.
class Session {
 public:
  explicit Session(Options options);

  const Options& options() const { return m_options; }
  Journal& journal() { return m_journal; }
  FaultList& faults() { return m_faults; }
  Selection& selection() { return m_selection; }
  platform::Clipboard& clipboard() { return *m_options.clipboard; }
  platform::MetafileService& metafiles() { return *m_options.metafiles; }

  // Before every call: a call while a dialog is open is rejected as busy; one that a Dialog rule matches
  // opens one and is rejected; other rules fire as FaultList says.
  void admitCall(std::string_view objectKind, const solidedge::Member& member,
                 const MemberTable::Entry* entry);
  bool answerDialog();  // false when none was open
  bool dialogOpen() const { return m_dialogOpen; }

  bool hasQuit() const { return m_quit; }
  void quit();
  void requireRunning() const;  // throws once the application has quit

  const std::vector<std::shared_ptr<Document>>& documents() const { return m_documents; }
  std::shared_ptr<Document> activeDocument() const { return m_active; }
  std::shared_ptr<Document> requireActiveDocument() const;                // throws when no document is open
  std::shared_ptr<Document> findDocument(const std::string& path) const;  // the open one, else null

  // Opens the file (or finds it open) and makes it the active document.
  std::shared_ptr<Document> open(const std::string& path);
  void activate(const std::shared_ptr<Document>& document);
  // Saves into the document's file, or into `fileName` (the document keeps its own name then).
  void save(const Document& document, const std::string& fileName = {});
  void close(const std::shared_ptr<Document>& document, bool saveFirst, const std::string& fileName = {});

  // Runs an application command: at once, or with the options' latency, after the commands started
  // before it, on what is active when it takes effect.
  void startCommand(std::int32_t command);
  // Lets the started commands whose time has come take effect. A command that cannot take effect then
  // (no draft active any more) is dropped, as nobody waits for its outcome. Gives how long until the next
  // one is due, none when none waits.
  std::optional<std::chrono::milliseconds> runDueCommands();

  std::int32_t windowState = 1;
  bool displayAlerts = true;
  bool interactive = true;
  bool screenUpdating = true;
  bool delayCompute = false;
  bool visible = true;

 private:
  Options m_options;
  Journal m_journal;
  FaultList m_faults;
  Selection m_selection;
  struct StartedCommand {
    std::int64_t dueMilliseconds = 0;
    std::int32_t command = 0;
  };
  std::int64_t nowMilliseconds() const;

  bool m_quit = false;
  std::deque<StartedCommand> m_startedCommands;
  bool m_runningCommands = false;
  bool m_dialogOpen = false;
  bool m_dialogAnswered = false;  // the next call is let through
  std::vector<std::shared_ptr<Document>> m_documents;
  std::shared_ptr<Document> m_active;
};

}  // namespace edgesim
