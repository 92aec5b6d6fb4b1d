#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "run/DraftGuard.h"
#include "run/report/HtmlReport.h"
#include "run/report/SheetPictures.h"

class clsNlsConv;
class clsPPStrings;
class clsSolidEdgeDraft;

// The page and pictures of a window's batch run, made only when the configuration file asks for them: an
// optional section [Report] with Pictures=DIR. Each draft's pictures go into DIR, the page `Sorvane.html`
// beside them, written as the run goes.
class RunPage : public DraftGuard {
 public:
  static constexpr const char* pageName = "Sorvane.html";

  // What the page says of the run.
  struct Run {
    std::string templatePath;
    bool byForm = true;
    std::vector<std::string> started;  // date and time
  };

  // The pictures folder the configuration names; none when it names none.
  static std::optional<std::string> picturesFolder(clsPPStrings& ini, const std::string& iniFile);
  // The page of the run when the configuration asks for one; none when it does not, or when the folder
  // or the page cannot be made (the log says why: the run goes on without).
  static std::unique_ptr<RunPage> ifAsked(clsPPStrings& ini, const std::string& iniFile, clsNlsConv& nls,
                                          platform::Services services, clsSolidEdgeDraft& objDraft,
                                          const Run& run);

  // Watches the exchange object's drafts; throws ServiceError or ReportError when the folder or the page
  // cannot be made.
  RunPage(const std::string& folder, platform::Services services, clsSolidEdgeDraft& objDraft,
          RunSummary start);
  ~RunPage() override;

  Go beforeDraft(const std::string& path) override;
  void afterDraft(const std::string& path) override;
  // Ends the page; its path.
  std::string finish();

 private:
  std::string m_page;
  std::shared_ptr<SheetPictures> m_pictures;
  HtmlReport m_report;
  clsSolidEdgeDraft& m_objDraft;
  RunSummary m_summary;
};
