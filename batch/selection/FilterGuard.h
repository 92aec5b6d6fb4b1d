#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "batch/OpenDocuments.h"
#include "batch/selection/DraftFilter.h"
#include "run/DraftGuard.h"
#include "solidedge/automation/Automation.h"

class BatchReporting;

// The property conditions of a batch's filter, ahead of the guards of each draft: the draft is opened
// together with the reads of its properties. One that the conditions pass over is reported skipped and
// closed again, unless it was open before the run; one they take goes on to the inner guards and the
// exchange, which find it open. A draft that does not open goes on too: the exchange reports it.
class FilterGuard : public DraftGuard {
 public:
  // `passedOver` runs after each draft passed over has been reported.
  FilterGuard(const DraftFilter& filter, DraftGuard& inner, BatchReporting& reporting,
              std::shared_ptr<platform::FileSystem> files, std::function<void()> passedOver);

  // The application of the next pass, and the template it keeps open.
  void startPass(solidedge::Variant application, std::string templatePath);

  Go beforeDraft(const std::string& path) override;
  void afterDraft(const std::string& path) override { m_inner.afterDraft(path); }

 private:
  // Why the conditions pass the draft over; none when they take it or it could not be opened. `opened`
  // receives the document opened.
  std::optional<std::string> passOver(const std::string& path, solidedge::Variant& opened);
  void startReading(const solidedge::Variant& documents);
  // Closes the document opened for the reads, unless it was open before the pass or is the template.
  void closeUnlessKept(const std::string& path, const solidedge::Variant& document);

  const DraftFilter& m_filter;
  DraftGuard& m_inner;
  BatchReporting& m_reporting;
  std::shared_ptr<platform::FileSystem> m_files;
  std::function<void()> m_passedOver;
  solidedge::Variant m_application;
  std::string m_templatePath;
  std::optional<OpenDocuments> m_openBefore;  // noted at the first draft of a pass
};
