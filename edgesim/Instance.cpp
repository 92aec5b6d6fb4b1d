#include "edgesim/Instance.h"

#include "edgesim/DraftFile.h"
#include "edgesim/DraftText.h"
#include "edgesim/Session.h"
#include "edgesim/objects/ApplicationObject.h"

namespace edgesim {

struct Instance::State {
  std::shared_ptr<Session> session;
  solidedge::ObjectRef application;
};

Instance::Instance(Options options) : m_state(std::make_unique<State>()) {
  // The session must exist first, because the application object is built on it.
  m_state->session = std::make_shared<Session>(std::move(options));
  m_state->application = std::make_shared<ApplicationObject>(m_state->session);
}

// References handed out may outlive the instance; they fail from now on as after Quit.
Instance::~Instance() {
  m_state->session->quit();
}

solidedge::ObjectRef Instance::application() {
  return m_state->application;
}

const std::vector<JournalEntry>& Instance::journal() const {
  return m_state->session->journal().entries();
}
void Instance::clearJournal() {
  m_state->session->journal().clear();
}
void Instance::keepJournal(bool kept) {
  m_state->session->journal().keep(kept);
}
void Instance::failOn(FaultRule rule) {
  m_state->session->faults().add(std::move(rule));
}
bool Instance::answerDialog() {
  return m_state->session->answerDialog();
}

bool Instance::dialogOpen() const {
  return m_state->session->dialogOpen();
}

void Instance::clearFaults() {
  m_state->session->faults().clear();
}

namespace {

// Checking for a quit application comes first: quitting empties the document list, and the caller
// would otherwise be told that no document is open. A path that is given must belong to an open
// document; it is not opened on demand.
std::shared_ptr<Document> documentFor(const Session& session, const std::string& path) {
  session.requireRunning();
  if (path.empty()) return session.requireActiveDocument();
  auto document = session.findDocument(path);
  if (!document) throw solidedge::Failure(solidedge::codes::fileNotFound, "Not open: " + path);
  return document;
}

}  // namespace

void Instance::openDocument(const std::string& path) {
  m_state->session->requireRunning();
  m_state->session->open(path);
}

void Instance::saveDocument(const std::string& path) {
  m_state->session->save(*documentFor(*m_state->session, path));
}

void Instance::closeDocument(const std::string& path) {
  // The false means that unsaved changes are dropped.
  m_state->session->close(documentFor(*m_state->session, path), false);
}

std::vector<std::string> Instance::documentNames() const {
  std::vector<std::string> names;
  for (const auto& document : m_state->session->documents())
    names.push_back(document->fullName);
  return names;
}

std::string Instance::activeDocumentName() const {
  auto document = m_state->session->activeDocument();
  return document ? document->fullName : std::string();
}

std::optional<std::chrono::milliseconds> Instance::runDueCommands() {
  return m_state->session->runDueCommands();
}

bool Instance::hasQuit() const {
  return m_state->session->hasQuit();
}
std::int32_t Instance::windowState() const {
  return m_state->session->windowState;
}
bool Instance::displayAlerts() const {
  return m_state->session->displayAlerts;
}
bool Instance::interactive() const {
  return m_state->session->interactive;
}
bool Instance::screenUpdating() const {
  return m_state->session->screenUpdating;
}
bool Instance::delayCompute() const {
  return m_state->session->delayCompute;
}
bool Instance::visible() const {
  return m_state->session->visible;
}

std::string showFile(const std::string& path) {
  // Reads from disk without any instance, so changes not yet saved in a running application do not
  // appear.
  return describeDocument(*loadDraft(path), path);
}

}  // namespace edgesim
