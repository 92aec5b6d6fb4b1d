#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "exchange/DraftStageObserver.h"
#include "platform/Services.h"
#include "run/report/DraftRecord.h"

// The pictures of a run: each background sheet of each draft before the exchange and after it, through
// the sheet's `CopyEMFToClipboard`, turned into the platform's browser picture and written into one
// folder. A picture that cannot be made is a problem noted in the draft's record, never the draft's
// failure. The clipboard is used only before and after an exchange, never between its copy and paste.
class SheetPictures : public DraftStageObserver {
 public:
  // `folder` is made with the first picture when it is missing; throws ServiceError at once when it can
  // never be made (a file of that name, no parent folder).
  SheetPictures(std::string folder, platform::Services services);

  void beforeExchange(const std::string& path, const solidedge::Variant& document) noexcept override;
  // Only the sheets that the exchange replaced or inserted: the others look as they did.
  void afterExchange(const std::string& path, const solidedge::Variant& document,
                     const DraftOutcome& outcome) noexcept override;
  // A dry run: the template's background sheets, once, as what the planned sheets would become.
  void takeTemplate(const solidedge::Variant& templateDocument) noexcept;

  // Moves the pictures taken of the record's draft into it. A sheet without an after picture shows its
  // template sheet's in a plan, and its own before picture when the exchange left it.
  void amend(DraftRecord& record, bool planned);

 private:
  struct Draft {
    std::vector<SheetPicture> pictures;
    std::vector<std::string> problems;
  };

  // Each background sheet's picture into a file named by `prefix`, the sheet's place and name, `stage`;
  // with `only`, just the sheets it names.
  void takeSheets(const solidedge::Variant& document, const std::string& prefix, const std::string& stage,
                  Draft& draft, bool before, const std::set<std::string>* only = nullptr) noexcept;
  SheetPicture::File takePicture(const solidedge::Variant& sheet, const std::string& name);

  std::string m_folder;
  platform::Services m_services;
  std::map<std::string, Draft> m_drafts;                  // by path as the batch names it, until amended
  std::map<std::string, SheetPicture::File> m_templates;  // by template sheet name
  std::vector<std::string> m_templateProblems;
};

// The stem of a picture's file name for a draft: its name cut to the characters every file system takes,
// and a hash of its full path, so that any two drafts get different names whatever their characters.
std::string pictureStem(const std::string& path);
