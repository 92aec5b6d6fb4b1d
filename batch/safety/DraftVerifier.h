#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run/report/DraftRecord.h"
#include "solidedge/automation/Automation.h"

// Checks a saved draft against what its run claimed, through the application: the draft is opened again
// and closed without saving. Every replaced or inserted background sheet holds the objects that the
// exchange takes from the template sheet (as many, with the same texts in the same order; property texts
// as references), the summary names the template, the deleted blocks are gone, and after a rename each
// working sheet shows the background sheet it showed. Every sheet that the exchange did not touch (the
// working sheets, the background sheets it neither replaced nor inserted) is as it was before the
// exchange: there, with as many objects of the same kinds and texts in the same order.
class DraftVerifier {
 public:
  // One sheet's objects as the check compares them: their kinds (Type) and texts, in order.
  struct SheetObjects {
    std::string name;
    std::vector<std::pair<std::int32_t, std::string>> objects;
    bool operator==(const SheetObjects&) const = default;
  };
  struct Sheets {
    std::vector<SheetObjects> working;
    std::vector<SheetObjects> background;
  };

  // `templatePath`: the template of the run, open in the application or opened here (and left open).
  DraftVerifier(solidedge::Variant application, std::string templatePath);

  // The sheets of a draft before the exchange, opened from its file and closed again without saving
  // unless `leaveOpen` (a document the run itself opened just before). Throws Failure.
  Sheets sheetsBefore(const std::string& draftPath, bool leaveOpen);
  // What differs, one text per difference; empty when the draft is as claimed. The untouched sheets are
  // compared with `before`. Throws Failure when the application fails.
  std::vector<std::string> differences(const std::string& draftPath, const DraftRecord& record,
                                       const Sheets& before);

 private:
  static Sheets sheetsOf(const solidedge::Variant& document);
  static void compareUntouchedSheets(const Sheets& after, const Sheets& before, const DraftRecord& record,
                                     std::vector<std::string>& found);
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
