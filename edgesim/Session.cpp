#include "edgesim/Session.h"

#include <algorithm>
#include <utility>

#include "edgesim/CommandRunner.h"
#include "edgesim/DraftFile.h"
#include "platform/DocumentFile.h"
#include "platform/Factory.h"
#include "platform/MemoryClipboard.h"

namespace edgesim {
namespace {

std::string absolutePath(const std::string& path) {
  if (path.empty()) throw solidedge::Failure(solidedge::codes::invalidArg, "No file name given");
  return platform::absoluteDocumentPath(path);
}

// The document as a faulty save writes it: a copy that shares everything with `document` but the sheets
// the faults name (the first background sheet, sheets by name), which have no objects.
Document withSheetsEmptied(const Document& document, bool firstBackground,
                           const std::vector<std::string>& names) {
  Document copy = document;
  for (SectionKind kind : sectionKinds) {
    std::vector<std::shared_ptr<Sheet>>& sheets = copy.section(kind);
    for (std::size_t index = 0; index < sheets.size(); ++index) {
      const bool first = firstBackground && kind == SectionKind::Background && index == 0;
      if (!first && std::find(names.begin(), names.end(), sheets[index]->name) == names.end()) continue;
      auto sheet = std::make_shared<Sheet>(*sheets[index]);
      sheet->objects.clear();
      sheets[index] = sheet;
    }
  }
  return copy;
}

}  // namespace

Session::Session(Options options) : windowState(options.windowState), m_options(std::move(options)) {
  if (!m_options.clipboard) m_options.clipboard = std::make_shared<platform::MemoryClipboard>();
  if (!m_options.metafiles) m_options.metafiles = platform::createMetafileService();
}

void Session::admitCall(std::string_view objectKind, const solidedge::Member& member,
                        const MemberTable::Entry* entry) {
  const solidedge::Failure busy(solidedge::codes::callRejected, "The application is busy: a dialog is open");
  if (m_dialogOpen) throw busy;
  const bool letThrough = std::exchange(m_dialogAnswered, false);
  if (m_faults.check(objectKind, member, displayAlerts && !letThrough, entry)) {
    m_dialogOpen = true;
    throw busy;
  }
}

bool Session::answerDialog() {
  if (!m_dialogOpen) return false;
  m_dialogOpen = false;
  m_dialogAnswered = true;
  return true;
}

void Session::quit() {
  m_quit = true;
  m_startedCommands.clear();
  m_selection.removeAll();
  for (const auto& document : m_documents)
    document->detached = true;
  m_documents.clear();
  m_active.reset();
}

void Session::requireRunning() const {
  if (m_quit) throw solidedge::Failure(solidedge::codes::serverUnavailable, "The application has quit");
}

std::shared_ptr<Document> Session::requireActiveDocument() const {
  if (!m_active) throw solidedge::Failure(solidedge::codes::fail, "No document is open");
  return m_active;
}

std::shared_ptr<Document> Session::findDocument(const std::string& path) const {
  std::string fullName = absolutePath(path);
  auto found = std::find_if(m_documents.begin(), m_documents.end(),
                            [&](const auto& document) { return document->fullName == fullName; });
  return found == m_documents.end() ? nullptr : *found;
}

std::shared_ptr<Document> Session::open(const std::string& path) {
  // A file already open is only brought to the front; it is not read again, so unsaved changes
  // survive.
  if (auto document = findDocument(path)) {
    activate(document);
    return document;
  }
  std::string fullName = absolutePath(path);
  // Loading may throw, and at this point neither the list nor the active document has changed.
  std::shared_ptr<Document> document = loadDraft(fullName);
  document->fullName = fullName;
  document->readOnly = isReadOnlyFile(fullName);
  m_documents.push_back(document);
  activate(document);
  return document;
}

void Session::activate(const std::shared_ptr<Document>& document) {
  if (m_active != document) m_selection.removeAll();
  m_active = document;
}

void Session::save(const Document& document, const std::string& fileName) {
  const std::string target = fileName.empty() ? document.fullName : absolutePath(fileName);
  if ((fileName.empty() && document.readOnly) || isReadOnlyFile(target))
    throw solidedge::Failure(solidedge::codes::accessDenied, "Access denied: " + target + " is read-only");
  if (m_options.corruptSave || !m_options.corruptSheets.empty()) {
    saveDraft(withSheetsEmptied(document, m_options.corruptSave, m_options.corruptSheets), target,
              m_options.beforeReplace);
    return;
  }
  saveDraft(document, target, m_options.beforeReplace);
}

void Session::close(const std::shared_ptr<Document>& document, bool saveFirst, const std::string& fileName) {
  if (saveFirst) save(*document, fileName);
  std::erase(m_documents, document);
  document->detached = true;
  if (m_active == document) {
    m_selection.removeAll();
    m_active = m_documents.empty() ? nullptr : m_documents.back();
  }
}

void Session::startCommand(std::int32_t command) {
  if (m_options.commandLatencyMilliseconds <= 0) return runCommand(*this, command);
  m_startedCommands.push_back({nowMilliseconds() + m_options.commandLatencyMilliseconds, command});
}

std::optional<std::chrono::milliseconds> Session::runDueCommands() {
  // A command's effect does not go through the automation objects, so it cannot come back here; the
  // guard keeps it that way.
  if (!m_runningCommands) {
    m_runningCommands = true;
    while (!m_startedCommands.empty() && m_startedCommands.front().dueMilliseconds <= nowMilliseconds()) {
      const std::int32_t command = m_startedCommands.front().command;
      m_startedCommands.pop_front();
      try {
        runCommand(*this, command);
      } catch (const std::exception&) {
        // Dropped: nobody waits for the outcome of a command that took effect late.
      }
    }
    m_runningCommands = false;
  }
  if (m_startedCommands.empty()) return std::nullopt;
  return std::chrono::milliseconds(
      std::max<std::int64_t>(0, m_startedCommands.front().dueMilliseconds - nowMilliseconds()));
}

std::int64_t Session::nowMilliseconds() const {
  if (!m_options.clock) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  const platform::LocalTime now = m_options.clock->now();
  return std::int64_t{now.dayNumber()} * 86'400'000 +
         static_cast<std::int64_t>(now.secondsSinceMidnight() * 1000.0);
}

}  // namespace edgesim
