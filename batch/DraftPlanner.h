#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/OpenDocuments.h"
#include "batch/selection/DraftFilter.h"
#include "exchange/DraftOutcome.h"
#include "exchange/DraftStageObserver.h"
#include "exchange/SheetNameMap.h"
#include "platform/DirectoryService.h"
#include "solidedge/automation/Automation.h"

// The plan of a dry run: what the exchange would make of each draft, worked out with the exchange's own
// matching decisions (exchange/SheetMatching.h) from what Solid Edge reads out of the template and the
// drafts. Nothing is written: drafts are only read, never activated, changed or saved, and closed
// without saving unless they were open before.
class DraftPlanner {
 public:
  struct Settings {
    bool byForm = true;
    bool copyCustom = false;
    bool replaceCustom = false;
    bool renameSheets = false;
  };

  // `directories` tell which paths reach one file. `filter`: the property conditions that pass drafts
  // over, read with the opening of each draft; none: every draft is planned.
  DraftPlanner(solidedge::Variant application, std::shared_ptr<platform::DirectoryService> directories,
               Settings settings, const DraftFilter* filter = nullptr);

  // Reads the template once: its background sheets, blocks and custom properties. Rows of the map whose
  // new name is no background sheet of the template get their new name cleared, as the run's check of
  // the template does; false when matching by name and no row's new name is one.
  bool takeTemplate(const solidedge::Variant& templateDocument, const std::string& templatePath,
                    SheetNameMap& sRepl);
  // Background sheets of the template that share a form number (of 1 or more) with an earlier one: the
  // run would ask whether to go on, and its default answer is No.
  bool hasDuplicateForms() const;
  // A draft that plan() opened stays open until the next plan() closes it, ahead of that draft's opening
  // and in the same batch (one exchange a draft less for a host that sends reads together), or until
  // closeLastDraft(): the caller calls that after its last plan().
  DraftOutcome plan(const std::string& path, const SheetNameMap& sRepl);
  void closeLastDraft();
  // Whether Solid Edge has the file open (by its full name, as the file system compares paths).
  bool isOpen(const std::string& path);
  bool isOpen(const KnownFile& file);
  // Takes note of the documents open now; plan() leaves those open. Without it, plan() asks each time.
  void noteOpenDocuments();
  // Who looks at each draft that plan() opened and could plan, before it is closed; none by default.
  void setStageObserver(std::shared_ptr<DraftStageObserver> observer) {
    m_stageObserver = std::move(observer);
  }

 private:
  struct Sheet {
    std::string name;
    std::int32_t form = 0;
    double width = 0;
    double height = 0;
  };

  using Read = solidedge::CallBatch::Read;
  // The reads over each draft sheet; the form number only when matching by form, the lengths only when a
  // template sheet of custom size could decide.
  struct SheetReads {
    std::optional<Read> setup;
    Read name;
    std::optional<Read> form;
    std::optional<Read> width;
    std::optional<Read> height;
  };

  static Sheet readSheet(const solidedge::Variant& sheet);
  SheetReads addSheetReads(solidedge::CallBatch& reads, Read sheets) const;
  // Draft sheet `index`'s name and form number, and its lengths only when a size decides; asked in the
  // order that reading them one by one takes.
  Sheet takeDraftSheet(solidedge::CallBatch& reads, const SheetReads& sheet, std::size_t index) const;
  bool customSizeInTemplate() const;
  // The plan of the draft that `opened` (a call of the batch) opens.
  // `closing`: the close of the draft planned before, made ahead of the opening.
  void planDraft(solidedge::CallBatch& reads, std::optional<Read> closing, Read opened,
                 const KnownFile& draft, const SheetNameMap& sRepl, DraftOutcome& outcome);
  // Adds the close of the draft left open last to the batch; none when there is none.
  std::optional<Read> closeLastDraftIn(solidedge::CallBatch& reads);
  SheetOutcome planSheet(const Sheet& sheet, const SheetNameMap& sRepl) const;
  void planInserts(const solidedge::Variant& document, const SheetNameMap& sRepl, DraftOutcome& outcome);
  void planBlocks(solidedge::CallBatch& reads, Read names, DraftOutcome& outcome) const;
  void planRenames(solidedge::CallBatch& reads, Read sheetNames, DraftOutcome& outcome) const;
  void planProperties(const solidedge::Variant& document, DraftOutcome& outcome);
  // The documents collection, asked for once.
  const solidedge::Variant& documents();

  solidedge::Variant m_application;
  std::shared_ptr<DraftStageObserver> m_stageObserver;
  solidedge::Variant m_documents;
  std::shared_ptr<platform::DirectoryService> m_directories;
  Settings m_settings;
  const DraftFilter* m_filter;
  std::optional<KnownFile> m_template;  // by its path
  std::string m_templateFullName;
  std::vector<Sheet> m_templateSheets;
  // How the application gives a draft's background section: by its member, or as an item
  // (draft::backgroundSection).
  bool m_backgroundSectionMember = true;
  std::vector<std::string> m_templateBlocks;
  std::vector<std::string> m_templateProperties;
  std::optional<std::vector<KnownFile>> m_openDocuments;
  solidedge::Variant m_lastDraft;  // planned last and to be closed
};
