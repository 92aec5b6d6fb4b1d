#include "batch/FilterGuard.h"

#include <utility>

#include "batch/BatchReporting.h"
#include "solidedge/ObjectModelIds.h"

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
  if (const auto why = passOver(path)) {
    DraftRecord record;
    record.path = path;
    record.status = DraftStatus::Skipped;
    record.byFilter = true;
    record.message = *why;
    m_passedOverPaths.insert(path);
    m_reporting.draftDone(record);
    if (m_passedOver) m_passedOver();
    return Go::PassOver;
  }
  return m_inner.beforeDraft(path);
}

std::optional<std::string> FilterGuard::passOver(const std::string& path) {
  solidedge::Variant documents;
  const bool answered = solidedge::ignoreFailure([&] {
    documents = m_application.get(ids::application::Documents);
    if (!m_openBefore) m_openBefore = OpenDocuments::of(documents);
  });
  if (!answered) return std::nullopt;
  CallBatch reads;
  const CallBatch::Read opened =
      reads.call(documents, ids::documents::Open, {}, {solidedge::named("Filename", path)});
  const DraftFilter::PropertyReads properties = m_filter.addPropertyReads(reads, opened);
  solidedge::Variant document;
  if (!solidedge::ignoreFailure([&] { document = reads.value(opened); })) return std::nullopt;
  std::optional<std::string> why = m_filter.passOverByProperties(reads, properties);
  const bool keepOpen = m_openBefore->contains(path, *m_files) || m_files->sameFile(path, m_templatePath);
  if (why && !keepOpen) solidedge::ignoreFailure([&] { document.call("Close", false); });
  return why;
}
