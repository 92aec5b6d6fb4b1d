#include "exchange/CommandEffects.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "solidedge/automation/CallBatch.h"
#include "solidedge/automation/ObjectModelIds.h"

using solidedge::CallBatch;
using solidedge::Variant;
namespace ids = solidedge::ids;
namespace codes = solidedge::codes;

namespace {

// How long the wait for an effect rests between looks.
constexpr std::int32_t lookIntervalMilliseconds = 10;
// An object of a kind that lacks the member: drawing objects differ by kind.
std::optional<Variant> memberOrNone(CallBatch& reads, CallBatch::Read read, std::size_t index) {
  return solidedge::unlessMissing([&] { return reads.value(read, index); });
}

std::set<std::string> shownLayers(CallBatch& reads, CallBatch::Read names, CallBatch::Read shown) {
  std::set<std::string> layers;
  for (std::size_t index = 0; index < reads.elementCount(names); ++index) {
    if (reads.value(shown, index).asBool()) layers.insert(reads.value(names, index).asText());
  }
  return layers;
}

// One batch of reads for the whole sheet, so that a host able to send them together needs one exchange.
SheetContent contentOf(const Variant& sheet, bool selectableOnly) {
  CallBatch reads;
  const CallBatch::Read objects = reads.items(reads.get(sheet, ids::sheet::DrawingObjects));
  const CallBatch::Read kinds = reads.each(objects, "Type");
  std::optional<CallBatch::Read> visible;
  std::optional<CallBatch::Read> layer;
  std::optional<CallBatch::Read> layerNames;
  std::optional<CallBatch::Read> layerShown;
  if (selectableOnly) {
    visible = reads.each(objects, ids::drawingObject::Visible);
    layer = reads.each(objects, "Layer");
    const CallBatch::Read layers = reads.items(reads.get(sheet, ids::sheet::Layers));
    layerNames = reads.each(layers, "Name");
    layerShown = reads.each(layers, ids::layer::Show);
  }
  std::set<std::string> shown;
  if (selectableOnly) shown = shownLayers(reads, *layerNames, *layerShown);

  SheetContent content;
  for (std::size_t index = 0; index < reads.elementCount(kinds); ++index) {
    if (selectableOnly) {
      const std::optional<Variant> isVisible = memberOrNone(reads, *visible, index);
      if (isVisible && !isVisible->asBool()) continue;
      const std::optional<Variant> layerName = memberOrNone(reads, *layer, index);
      if (layerName && shown.count(layerName->asText()) == 0) continue;
    }
    const std::optional<Variant> kind = memberOrNone(reads, kinds, index);
    content.kinds.push_back(kind ? kind->asText() : std::string());
  }
  std::sort(content.kinds.begin(), content.kinds.end());
  return content;
}

std::string objectsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " object" : " objects");
}

}  // namespace

SheetContent SheetContent::with(const SheetContent& other) const {
  SheetContent both;
  std::merge(kinds.begin(), kinds.end(), other.kinds.begin(), other.kinds.end(),
             std::back_inserter(both.kinds));
  return both;
}

CommandEffects::CommandEffects(Variant application, std::shared_ptr<platform::Clipboard> clipboard,
                               std::shared_ptr<platform::Clock> clock, double boundSeconds,
                               std::function<void()> pendingEvents)
    : m_application(std::move(application)),
      m_clipboard(std::move(clipboard)),
      m_clock(std::move(clock)),
      m_boundSeconds(boundSeconds),
      m_pendingEvents(std::move(pendingEvents)) {}

std::string CommandEffects::commandName(const std::string& role, std::int32_t number) {
  return "the " + role + " command " + std::to_string(number);
}

std::size_t CommandEffects::objectCount(const Variant& sheet) {
  return static_cast<std::size_t>(std::max(sheet.get(ids::sheet::DrawingObjects).get("Count").asInt(), 0));
}

SheetContent CommandEffects::allObjects(const Variant& sheet) {
  return contentOf(sheet, false);
}

SheetContent CommandEffects::selectableObjects(const Variant& sheet) {
  return contentOf(sheet, true);
}

void CommandEffects::expectSelection(std::size_t count) const {
  waitFor("select all", [&] {
    const std::int32_t selected =
        m_application.get(ids::application::ActiveWindow).get("SelectSet").get("Count").asInt();
    return Look{selected == static_cast<std::int32_t>(count),
                std::to_string(selected) + " of " + objectsText(count) + " selected"};
  });
}

std::uint64_t CommandEffects::clipboardStamp() const {
  return m_clipboard ? m_clipboard->changeStamp() : 0;
}

// The application gets a call between looks (DoIdle: catch up with pending work), as the clipboard
// is seen without one.
void CommandEffects::expectClipboardChanged(const std::string& command, std::uint64_t stampBefore) const {
  if (!m_clipboard) return;
  bool first = true;
  waitFor(command, [&] {
    if (!first) m_application.call(ids::application::DoIdle);
    first = false;
    return Look{m_clipboard->changeStamp() != stampBefore, "the clipboard did not change"};
  });
}

void CommandEffects::expectObjectCount(const std::string& command, const Variant& sheet,
                                       std::size_t count) const {
  waitFor(command, [&] {
    const std::size_t held = objectCount(sheet);
    return Look{held == count, "the sheet holds " + objectsText(held) + ", not " + std::to_string(count)};
  });
}

// The kinds are read only once the count is right: a late paste is seen by the count alone.
void CommandEffects::expectContent(const std::string& command, const Variant& sheet,
                                   const SheetContent& content) const {
  waitFor(command, [&] {
    const std::size_t held = objectCount(sheet);
    if (held != content.count()) {
      return Look{false, "the sheet holds " + objectsText(held) + ", not the " +
                             std::to_string(content.count()) + " copied"};
    }
    return Look{allObjects(sheet) == content, "the sheet holds objects of other kinds than those copied"};
  });
}

void CommandEffects::expectActiveSection(const std::string& command, const Variant& document,
                                         std::int32_t sectionType) const {
  waitFor(command, [&] {
    const std::int32_t active = document.get(ids::draft::ActiveSheet).get("SectionType").asInt();
    return Look{active == sectionType, "the active sheet is of section type " + std::to_string(active) +
                                           ", not " + std::to_string(sectionType)};
  });
}

void CommandEffects::waitFor(const std::string& command, const std::function<Look()>& look) const {
  const double deadline = nowSeconds() + m_boundSeconds;
  for (Look seen = look(); !seen.met; seen = look()) {
    if (nowSeconds() >= deadline) {
      std::ostringstream bound;
      bound << m_boundSeconds;
      throw solidedge::Failure(codes::fail,
                               "No effect of " + command + " within " + bound.str() + " s: " + seen.found);
    }
    m_clock->sleepMilliseconds(lookIntervalMilliseconds);
    if (m_pendingEvents) m_pendingEvents();
  }
}

double CommandEffects::nowSeconds() const {
  const platform::LocalTime now = m_clock->now();
  return now.dayNumber() * 86400.0 + now.secondsSinceMidnight();
}
