#include "batch/safety/DraftVerifier.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "exchange/DraftObjects.h"
#include "platform/PathText.h"
#include "platform/Unicode.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace {

namespace ids = solidedge::ids;
using solidedge::Variant;

Variant openDocument(const Variant& application, const std::string& path) {
  return application.get(ids::application::Documents)
      .call(ids::documents::Open, solidedge::named("Filename", path));
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

DraftVerifier::DraftVerifier(solidedge::Variant application, std::string templatePath)
    : m_application(std::move(application)), m_templatePath(std::move(templatePath)) {}

DraftVerifier::Sheets DraftVerifier::sheetsBefore(const std::string& draftPath, bool leaveOpen) {
  const Variant draft = openDocument(m_application, draftPath);
  Sheets sheets;
  try {
    sheets = sheetsOf(draft);
  } catch (...) {
    if (!leaveOpen) solidedge::ignoreFailure([&] { draft.call(ids::draft::Close, false); });
    throw;
  }
  if (!leaveOpen) draft.call(ids::draft::Close, false);
  return sheets;
}

std::vector<std::string> DraftVerifier::differences(const std::string& draftPath, const DraftRecord& record,
                                                    const Sheets& before) {
  std::vector<std::string> found;
  const Variant draft = openDocument(m_application, draftPath);
  try {
    compareSheets(draft, record, found);
    compareWorkingSheets(draft, record, found);
    compareUntouchedSheets(sheetsOf(draft), before, record, found);
    const std::string summary = draft::propertySet(draft, "SummaryInformation")
                                    .get("PropertyByID", ids::propertyId::Template)
                                    .get("Value")
                                    .asText();
    const std::string templateName = platform::pathText(platform::fileSystemPath(m_templatePath).filename());
    if (summary != templateName)
      found.push_back("the summary names the template " + quoted(summary) + ", not " + quoted(templateName));
    for (const Variant& block : draft.get(ids::draft::Blocks).items()) {
      const std::string name = block.get(ids::block::Name).asText();
      for (const std::string& deleted : record.blocksDeleted)
        if (platform::equalsIgnoringCase(name, deleted))
          found.push_back("the block " + quoted(name) + " is still there");
    }
  } catch (...) {
    solidedge::ignoreFailure([&] { draft.call(ids::draft::Close, false); });
    throw;
  }
  draft.call(ids::draft::Close, false);
  return found;
}

void DraftVerifier::compareSheets(const Variant& draft, const DraftRecord& record,
                                  std::vector<std::string>& found) {
  for (const SheetOutcome& sheet : record.sheets) {
    if (sheet.action != SheetOutcome::Action::Replaced && sheet.action != SheetOutcome::Action::Inserted)
      continue;
    const std::string& draftSheet = sheet.action == SheetOutcome::Action::Inserted ? sheet.templateSheet
                                    : sheet.renamedTo.empty()                      ? sheet.name
                                                                                   : sheet.renamedTo;
    const std::optional<std::vector<std::string>> texts = objectTexts(draft, draftSheet, false);
    if (!texts) {
      found.push_back("the background sheet " + quoted(draftSheet) + " is missing");
      continue;
    }
    const std::vector<std::string>& expected = templateTexts(sheet.templateSheet);
    if (texts->size() != expected.size()) {
      found.push_back("the background sheet " + quoted(draftSheet) + " holds " +
                      std::to_string(texts->size()) + " objects, the template sheet " +
                      quoted(sheet.templateSheet) + " " + std::to_string(expected.size()));
    } else if (*texts != expected) {
      found.push_back("the texts of the background sheet " + quoted(draftSheet) + " differ from those of " +
                      quoted(sheet.templateSheet));
    }
  }
}

// After a rename each working sheet shows the background sheet it showed before, under its new name.
void DraftVerifier::compareWorkingSheets(const Variant& draft, const DraftRecord& record,
                                         std::vector<std::string>& found) {
  if (record.workingSheets.empty()) return;
  std::map<std::string, std::string> byName;
  for (const WorkingSheet& sheet : draft::workingSheets(draft))
    byName[sheet.name] = sheet.background;
  const std::map<std::string, std::string>& shown = byName;
  for (const WorkingSheet& working : record.workingSheets) {
    const auto it = shown.find(working.name);
    if (it == shown.end()) {
      found.push_back("the working sheet " + quoted(working.name) + " is missing");
    } else if (it->second != working.background) {
      found.push_back("the working sheet " + quoted(working.name) + " shows the background sheet " +
                      quoted(it->second) + ", not " + quoted(working.background));
    }
  }
}

DraftVerifier::Sheets DraftVerifier::sheetsOf(const Variant& document) {
  const auto objectsOf = [](const Variant& sheets) {
    std::vector<SheetObjects> all;
    for (const Variant& sheet : sheets.items()) {
      SheetObjects read{draft::sheetName(sheet), {}};
      for (const Variant& object : sheet.get(ids::sheet::DrawingObjects).items()) {
        const auto kind = solidedge::unlessMissing([&] { return object.get("Type").asInt(); });
        read.objects.emplace_back(kind.value_or(0), draft::objectText(object).value_or(std::string()));
      }
      all.push_back(std::move(read));
    }
    return all;
  };
  return {objectsOf(draft::workingSection(document).get(ids::section::Sheets)),
          objectsOf(draft::backgroundSheets(document))};
}

void DraftVerifier::compareUntouchedSheets(const Sheets& after, const Sheets& before,
                                           const DraftRecord& record, std::vector<std::string>& found) {
  std::set<std::string> replaced;
  for (const SheetOutcome& sheet : record.sheets)
    if (sheet.action == SheetOutcome::Action::Replaced) replaced.insert(sheet.name);
  const auto compare = [&](const std::vector<SheetObjects>& now, const std::vector<SheetObjects>& was,
                           const std::string& kind) {
    for (const SheetObjects& sheet : was) {
      if (kind == "background" && replaced.count(sheet.name) > 0) continue;
      const auto same = std::find_if(now.begin(), now.end(),
                                     [&](const SheetObjects& other) { return other.name == sheet.name; });
      const std::string named = "the " + kind + " sheet " + quoted(sheet.name);
      if (same == now.end()) {
        found.push_back(named + ", which the exchange does not touch, is missing");
      } else if (same->objects.size() != sheet.objects.size()) {
        found.push_back(named + " holds " + std::to_string(same->objects.size()) + " objects, " +
                        std::to_string(sheet.objects.size()) + " before the exchange");
      } else if (same->objects != sheet.objects) {
        found.push_back("the kinds or texts of the objects of " + named + " differ from before the exchange");
      }
    }
  };
  compare(after.working, before.working, "working");
  compare(after.background, before.background, "background");
}

std::optional<std::vector<std::string>> DraftVerifier::objectTexts(const Variant& document,
                                                                   const std::string& sheetName,
                                                                   bool shownLayersOnly) {
  for (const Variant& sheet : draft::backgroundSheets(document).items()) {
    if (draft::sheetName(sheet) != sheetName) continue;
    std::set<std::string> hiddenLayers;
    if (shownLayersOnly) {
      for (const Variant& layer : sheet.get(ids::sheet::Layers).items())
        if (!layer.get(ids::layer::Show).asBool()) hiddenLayers.insert(layer.get("Name").asText());
    }
    std::vector<std::string> texts;
    // Every object counts; one of a kind without text or layer has the empty text and is on no layer.
    for (const Variant& object : sheet.get(ids::sheet::DrawingObjects).items()) {
      if (!hiddenLayers.empty()) {
        const auto layer = solidedge::unlessMissing([&] { return object.get("Layer").asText(); });
        if (layer && hiddenLayers.count(*layer) > 0) continue;
      }
      texts.push_back(draft::objectText(object).value_or(std::string()));
    }
    return texts;
  }
  return std::nullopt;
}

const std::vector<std::string>& DraftVerifier::templateTexts(const std::string& sheetName) {
  auto found = m_templateSheets.find(sheetName);
  if (found != m_templateSheets.end()) return found->second;
  const Variant vorlage = openDocument(m_application, m_templatePath);
  return m_templateSheets[sheetName] =
             objectTexts(vorlage, sheetName, true).value_or(std::vector<std::string>{});
}
