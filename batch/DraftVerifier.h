#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "batch/DraftRecord.h"
#include "solidedge/automation/Automation.h"

// Checks a saved draft against what its run claimed, through the application: the draft is opened again
// and closed without saving. Every replaced or inserted background sheet holds the objects that the
// exchange takes from the template sheet (as many, with the same texts in the same order; property texts
// as references), the summary names the template, the deleted blocks are gone, and after a rename each
// working sheet shows the background sheet it showed.
class DraftVerifier {
 public:
  // `templatePath`: the template of the run, open in the application or opened here (and left open).
  DraftVerifier(solidedge::Variant application, std::string templatePath);

  // What differs, one text per difference; empty when the draft is as claimed. Throws Failure when the
  // application fails.
  std::vector<std::string> differences(const std::string& draftPath, const DraftRecord& record);

 private:
  // The texts of a background sheet's objects in their order; none when the sheet is missing. The
  // exchange takes a template sheet's objects on its shown layers (hidden objects included): with
  // `shownLayersOnly`, those are the ones counted.
  static std::optional<std::vector<std::string>> objectTexts(const solidedge::Variant& document,
                                                             const std::string& sheetName,
                                                             bool shownLayersOnly);
  const std::vector<std::string>& templateTexts(const std::string& sheetName);
  void compareSheets(const solidedge::Variant& draft, const DraftRecord& record,
                     std::vector<std::string>& found);
  static void compareWorkingSheets(const solidedge::Variant& draft, const DraftRecord& record,
                                   std::vector<std::string>& found);

  solidedge::Variant m_application;
  std::string m_templatePath;
  std::map<std::string, std::vector<std::string>> m_templateSheets;
};
