#include "run/report/RunPage.h"

#include "exchange/clsSolidEdgeDraft.h"
#include "platform/Factory.h"
#include "run/report/DraftRecord.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"

std::optional<std::string> RunPage::picturesFolder(clsPPStrings& ini, const std::string& iniFile) {
  std::string folder;
  const bool missing = ini.getPPString(iniFile, "Pictures", folder, "Report");
  if (missing) return std::nullopt;
  folder = text::trimBlanks(folder);
  if (folder.empty()) return std::nullopt;
  return folder;
}

namespace {

RunSummary withPictures(RunSummary summary, const std::string& folder) {
  summary.picturesFolder = folder;
  return summary;
}

}  // namespace

std::unique_ptr<RunPage> RunPage::ifAsked(clsPPStrings& ini, const std::string& iniFile, clsNlsConv& nls,
                                          platform::Services services, clsSolidEdgeDraft& objDraft,
                                          const Run& run) {
  const auto folder = picturesFolder(ini, iniFile);
  if (!folder) return nullptr;
  RunSummary start;
  start.templatePath = run.templatePath;
  start.options = {run.byForm ? "--by-form" : "--by-name"};
  for (const std::string& part : run.started)
    start.started += (start.started.empty() ? "" : " ") + part;
  try {
    return std::make_unique<RunPage>(*folder, std::move(services), objDraft, std::move(start));
  } catch (const std::exception& error) {
    schreibeLog(nls.text("modMain.noPage", {*folder, error.what()}));
    return nullptr;
  }
}

RunPage::RunPage(const std::string& folder, platform::Services services, clsSolidEdgeDraft& objDraft,
                 RunSummary start)
    : m_page(folder + platform::folderSeparator() + pageName),
      m_pictures(std::make_shared<SheetPictures>(folder, std::move(services))),
      m_report(m_page, withPictures(start, folder)),
      m_objDraft(objDraft),
      m_summary(withPictures(std::move(start), folder)) {
  m_objDraft.setStageObserver(m_pictures);
}

RunPage::~RunPage() {
  m_objDraft.setStageObserver(nullptr);
}

DraftGuard::Go RunPage::beforeDraft(const std::string& /*path*/) {
  return Go::Exchange;
}

void RunPage::afterDraft(const std::string& /*path*/) {
  DraftRecord record = recordOf(m_objDraft.lastOutcome(), false);
  m_pictures->amend(record, false);
  m_report.add(record);
}

std::string RunPage::finish() {
  m_summary.complete = true;
  m_report.finish(m_summary);
  return m_page;
}
