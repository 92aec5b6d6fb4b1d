#include "edgesim/CommandRunner.h"

#include <algorithm>
#include <unordered_set>

#include "edgesim/ClipboardContent.h"
#include "edgesim/DraftCodec.h"
#include "edgesim/PropertyText.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Failure;
namespace codes = solidedge::codes;
namespace commands = solidedge::ids::commands;

namespace {

std::shared_ptr<Document> activeDraft(const Session& session) {
  auto document = session.requireActiveDocument();
  if (!document->isDraft()) throw Failure(codes::fail, "The command needs a draft as the active document");
  return document;
}

std::shared_ptr<Sheet> activeSheet(const Document& document) {
  if (!document.activeSheet) throw Failure(codes::fail, "The draft has no active sheet");
  return document.activeSheet;
}

// Copies through the file form, so nothing is shared with the original (attribute sets included).
std::shared_ptr<DrawingObject> deepCopy(const DrawingObject& object) {
  // The copy passes through objectFromJson's checks, so an object that breaks them, such as one
  // with two attribute sets of the same name, throws here.
  Json json = objectToJson(object);
  return objectFromJson(JsonReader(json, "object"));
}

// Copying with nothing selected leaves the clipboard as it was, as the disabled command would.
void copySelection(Session& session) {
  auto document = activeDraft(session);
  auto selected = session.selection().objectsOn(activeSheet(*document));
  if (selected.empty()) return;
  ClipboardContent content;
  content.source = document->fullName;
  content.properties = document->propertySets;
  for (const auto& object : selected)
    content.objects.push_back(deepCopy(*object));
  // Written last, so a failure while copying leaves the earlier clipboard content in place.
  session.clipboard().write(content.toText());
}

void deleteSelection(Session& session) {
  auto document = activeDraft(session);
  auto sheet = activeSheet(*document);
  // In one pass over the sheet: erasing the objects one by one would cost the square of a large sheet.
  std::unordered_set<const DrawingObject*> deleted;
  for (const auto& object : session.selection().objectsOn(sheet)) {
    deleted.insert(object.get());
    object->detached = true;
  }
  std::erase_if(sheet->objects, [&](const auto& object) { return deleted.contains(object.get()); });
  session.selection().removeAll();
}

// Loading a sheet refuses objects whose layer is not in its list, so a paste must add a missing
// layer or the saved draft could not be read again.
void ensureLayer(Sheet& sheet, const std::string& name) {
  bool present = std::any_of(sheet.layers.begin(), sheet.layers.end(),
                             [&](const auto& layer) { return layer->name == name; });
  if (present) return;
  auto layer = std::make_shared<Layer>();
  layer->name = name;
  sheet.layers.push_back(std::move(layer));
}

// Pasted property text is evaluated against the document it was copied from.
void paste(Session& session) {
  auto document = activeDraft(session);
  auto sheet = activeSheet(*document);
  std::string text = session.clipboard().read();
  if (text.empty()) return;
  ClipboardContent content = ClipboardContent::fromText(text);
  for (const auto& object : content.objects) {
    object->text = resolvePropertyText(object->text, content.properties);
    if (object->traits().layer) ensureLayer(*sheet, object->layer);
    sheet->objects.push_back(object);
  }
  session.selection().removeAll();
}

void showSection(Session& session, SectionKind kind) {
  auto document = activeDraft(session);
  auto current = document->activeSheet;
  std::shared_ptr<Sheet> target = current && current->section == kind ? current : nullptr;
  if (!target && kind == SectionKind::Background && current && !current->background.empty())
    target = document->findSheet(current->background);
  auto& sheets = document->section(kind);
  if (!target && !sheets.empty()) target = sheets.front();
  if (!target) throw Failure(codes::fail, "The draft has no sheet in that section");
  // As activating a sheet: the selection goes only with the sheet it belongs to.
  if (target != current) session.selection().removeAll();
  document->view = kind;
  document->activeSheet = target;
}

}  // namespace

void runCommand(Session& session, std::int32_t command) {
  switch (command) {
    case commands::Copy:
      return copySelection(session);
    case commands::Delete:
      return deleteSelection(session);
    case commands::Paste:
      return paste(session);
    case commands::BackgroundView:
      return showSection(session, SectionKind::Background);
    case commands::WorkingView:
      return showSection(session, SectionKind::Working);
    default:
      // A command of another environment, or no command at all, does nothing in a draft.
      return;
  }
}

}  // namespace edgesim
