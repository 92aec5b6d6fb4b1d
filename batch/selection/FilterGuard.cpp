#include "batch/selection/FilterGuard.h"

#include <utility>

#include "batch/reports/BatchReporting.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace ids = solidedge::ids;
using solidedge::CallBatch;

FilterGuard::FilterGuard(const DraftFilter& filter, DraftGuard& inner, BatchReporting& reporting,
                         std::shared_ptr<platform::FileSystem> files, std::function<void()> passedOver)
    : m_filter(filter),
      m_inner(inner),
      m_reporting(reporting),
      m_files(std::move(files)),
      m_passedOver(std::move(passedOver)) {}

void FilterGuard::startPass(solidedge::Variant application, std::string templatePath) {
  m_application = std::move(application);
  m_templatePath = std::move(templatePath);
  m_openBefore.reset();
}

DraftGuard::Go FilterGuard::beforeDraft(const std::string& path) {
  if (const Go go = m_inner.beforeOpening(path); go != Go::Exchange) return go;
  solidedge::Variant opened;
  if (const auto why = passOver(path, opened)) {
    DraftRecord record;
    record.path = path;
    record.status = DraftStatus::Skipped;
    record.byFilter = true;
    record.message = *why;
    m_reporting.draftDone(record);
    if (m_passedOver) m_passedOver();
    return Go::PassOver;
  }
  const Go go = m_inner.beforeDraft(path);
  // A draft that the guards do not give to the exchange is not left open by the reads.
  if (go != Go::Exchange) closeUnlessKept(path, opened);
  return go;
}

std::optional<std::string> FilterGuard::passOver(const std::string& path, solidedge::Variant& opened) {
  solidedge::Variant documents;
  const bool answered = solidedge::ignoreFailure([&] {
    documents = m_application.get(ids::application::Documents);
    if (!m_openBefore) startReading(documents);
  });
  if (!answered) return std::nullopt;
  CallBatch reads;
  const CallBatch::Read document =
      reads.call(documents, ids::documents::Open, {}, {solidedge::named("Filename", path)});
  const DraftFilter::PropertyReads properties = m_filter.addPropertyReads(reads, document);
  if (!solidedge::ignoreFailure([&] { opened = reads.value(document); })) return std::nullopt;
  std::optional<std::string> why = m_filter.passOverByProperties(reads, properties);
  if (why) closeUnlessKept(path, opened);
  return why;
}

// The pass's first draft takes note of what the application has open, and opens drafts as the exchange
// does: without alerts, the application hidden.
void FilterGuard::startReading(const solidedge::Variant& documents) {
  m_openBefore = OpenDocuments::of(documents);
  solidedge::ignoreFailure([&] { m_application.put(ids::application::DisplayAlerts, false); });
  solidedge::ignoreFailure([&] { m_application.put(ids::application::Visible, false); });
}

void FilterGuard::closeUnlessKept(const std::string& path, const solidedge::Variant& document) {
  if (document.isNothing() || m_openBefore->contains(path, *m_files) ||
      m_files->sameFile(path, m_templatePath))
    return;
  solidedge::ignoreFailure([&] { document.call("Close", false); });
}
