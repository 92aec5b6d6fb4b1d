#include "batch/ApplicationCheck.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "batch/DraftPlanner.h"
#include "exchange/CommandEffects.h"
#include "exchange/DraftObjects.h"
#include "platform/Factory.h"
#include "platform/Services.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "solidedge/clsSolidEdge.h"

namespace {

using solidedge::Failure;
using solidedge::Variant;

std::string shortForm(const Variant& value) {
  if (value.isObject()) return value.isNothing() ? "Nothing" : "an object";
  std::string text = value.debugString();
  constexpr std::size_t longest = 40;
  if (text.size() > longest) text = text.substr(0, longest - 3) + "...";
  return text;
}

std::string documentedName(const KindCheck::Entry& entry) {
  if (!entry.member.hasName()) return "(none)";
  return entry.member.name() + (entry.source ? " (" + std::string(entry.source) + ")" : " (no source)");
}

// What the application says to the name, as the first part of the answer; whether it knows it.
std::pair<std::string, bool> lookUpName(const Variant& object, const solidedge::Member& member) {
  if (!member.hasName()) return {"", false};
  try {
    const std::optional<solidedge::DispId> id = object.asObject()->dispatchIdOf(member.name());
    if (!id) return {"name unknown", false};
    return {"name: id " + std::to_string(*id), true};
  } catch (const Failure& failure) {
    return {"no look-up (" + solidedge::failureText(failure) + ")", false};
  }
}

Variant useMember(const Variant& object, const KindCheck::Entry& entry) {
  solidedge::Args args{std::vector<Variant>(entry.arguments)};
  if (entry.use == MemberUse::Read) return object.asObject()->get(entry.member, args);
  return object.asObject()->call(entry.member, args);
}

std::string joined(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + "; " + second;
}

}  // namespace

std::vector<Variant> checkObject(const Variant& object, const KindCheck& kind, std::vector<CheckRow>& rows) {
  std::vector<Variant> values;
  for (const KindCheck::Entry& entry : kind.entries) {
    CheckRow row;
    row.subject = kind.kind + "." + entry.member.toString();
    row.documented = documentedName(entry);
    row.number = entry.member.hasId() ? std::to_string(entry.member.id()) : std::string();
    const auto [lookedUp, known] = lookUpName(object, entry.member);
    Variant value;
    if (entry.use == MemberUse::LookUp) {
      // Not made here: it changes what it is called on. A name the application does not know leaves only
      // the Parts' number, which nothing confirms without a change.
      row.works = known;
      row.answer =
          joined(lookedUp, known ? "not called here" : "the number cannot be checked without a change");
    } else {
      try {
        value = useMember(object, entry);
        row.works = true;
        row.answer = joined(lookedUp, "gives " + shortForm(value));
      } catch (const Failure& failure) {
        const bool lacking = solidedge::isMissingMember(failure);
        row.works = entry.optional && lacking;
        row.answer = joined(lookedUp,
                            row.works ? "this object has none" : "fails: " + solidedge::failureText(failure));
      }
    }
    rows.push_back(row);
    values.push_back(value);
  }
  return values;
}

std::string checkTable(const std::vector<CheckRow>& rows) {
  const std::vector<std::string> head{"member or command", "documented name", "Parts' number",
                                      "application's answer", "verdict"};
  std::vector<std::vector<std::string>> lines{head};
  for (const CheckRow& row : rows)
    lines.push_back({row.subject, row.documented, row.number, row.answer, row.works ? "works" : "FAILS"});
  std::vector<std::size_t> widths(head.size(), 0);
  for (const auto& line : lines)
    for (std::size_t column = 0; column < line.size(); ++column)
      widths[column] = std::max(widths[column], line[column].size());
  std::ostringstream table;
  for (const auto& line : lines) {
    for (std::size_t column = 0; column < line.size(); ++column) {
      table << line[column];
      if (column + 1 < line.size()) table << std::string(widths[column] - line[column].size() + 2, ' ');
    }
    table << '\n';
  }
  std::vector<std::string> failing;
  for (const CheckRow& row : rows)
    if (!row.works) failing.push_back(row.subject);
  if (failing.empty()) {
    table << "\nOK: everything a run needs works.\n";
  } else {
    table << "\nFAILS: ";
    for (std::size_t index = 0; index < failing.size(); ++index)
      table << (index ? ", " : "") << failing[index];
    table << '\n';
  }
  return table.str();
}

namespace {

namespace ids = solidedge::ids;
using Entry = KindCheck::Entry;

Entry named(const solidedge::NamedMember& member, MemberUse use, std::vector<Variant> arguments = {},
            bool optional = false) {
  return Entry{solidedge::Member(member), member.source, use, std::move(arguments), optional};
}
// A member that Sorvane calls by its name alone.
Entry byName(const char* name, const char* source, MemberUse use, std::vector<Variant> arguments = {},
             bool optional = false) {
  return Entry{solidedge::Member(name), source, use, std::move(arguments), optional};
}

const KindCheck& applicationKind() {
  namespace app = ids::application;
  static const KindCheck kind{
      "Application",
      {named(app::ActiveDocument, MemberUse::Read), named(app::ActiveWindow, MemberUse::Read),
       named(app::Documents, MemberUse::Read), named(app::ActiveDocumentType, MemberUse::Read),
       named(app::Version, MemberUse::Read), named(app::WindowState, MemberUse::Read),
       named(app::DisplayAlerts, MemberUse::Read), named(app::Interactive, MemberUse::Read),
       named(app::Visible, MemberUse::Read), byName("ScreenUpdating", "S2:fw", MemberUse::Read),
       byName("DelayCompute", "S2:fw", MemberUse::Read), named(app::DoIdle, MemberUse::Call),
       named(app::StartCommand, MemberUse::LookUp), named(app::Quit, MemberUse::LookUp)}};
  return kind;
}

const KindCheck& documentsKind() {
  static const KindCheck kind{
      "Documents",
      {named(ids::documents::Count, MemberUse::Read), named(ids::Item, MemberUse::Read, {Variant(1)}),
       named(ids::documents::Open, MemberUse::LookUp)}};
  return kind;
}

const KindCheck& draftKind() {
  namespace draft = ids::draft;
  static const KindCheck kind{
      "DraftDocument",
      {byName("FullName", "S2:fw", MemberUse::Read), byName("Type", "S2:fw", MemberUse::Read),
       byName("ReadOnly", "S2:fw", MemberUse::Read), named(draft::Properties, MemberUse::Read),
       named(draft::UnitsOfMeasure, MemberUse::Read), named(draft::Sheets, MemberUse::Read),
       named(draft::ActiveSheet, MemberUse::Read), named(draft::Sections, MemberUse::Read),
       named(draft::Blocks, MemberUse::Read), named(draft::Activate, MemberUse::LookUp),
       named(draft::UpdatePropertyTextDisplay, MemberUse::LookUp),
       byName("SeekWriteAccess", "S2:fw", MemberUse::LookUp), byName("Save", "S2:fw", MemberUse::LookUp),
       named(draft::Close, MemberUse::LookUp)}};
  return kind;
}

const KindCheck& unitsKind() {
  static const KindCheck kind{"UnitsOfMeasure",
                              {named(ids::units::FormatUnit, MemberUse::Call,
                                     {Variant(ids::units::DistanceUnitType), Variant(0.42)})}};
  return kind;
}

const KindCheck& windowKind() {
  static const KindCheck kind{"Window", {byName("SelectSet", "S2:fw", MemberUse::Read)}};
  return kind;
}

const KindCheck& selectSetKind() {
  static const KindCheck kind{
      "SelectSet",
      {byName("Count", "S2:fw", MemberUse::Read), byName("RemoveAll", "S2:fw", MemberUse::LookUp),
       byName("AddAll", "S2:fw", MemberUse::LookUp)}};
  return kind;
}

// The background section by its member; Sorvane takes item 2 where the application has none.
const KindCheck& sectionsKind() {
  static const KindCheck kind{"Sections",
                              {named(ids::sections::BackgroundSection, MemberUse::Read, {}, true),
                               named(ids::sections::WorkingSection, MemberUse::Read)}};
  return kind;
}

const KindCheck& sectionKind() {
  static const KindCheck kind{"Section", {named(ids::section::Sheets, MemberUse::Read)}};
  return kind;
}

const KindCheck& sectionSheetsKind() {
  static const KindCheck kind{
      "SectionSheets",
      {named(ids::sheets::Count, MemberUse::Read), named(ids::Item, MemberUse::Read, {Variant(1)})}};
  return kind;
}

const KindCheck& sheetsKind() {
  static const KindCheck kind{"Sheets", {named(ids::sheets::AddSheet, MemberUse::LookUp)}};
  return kind;
}

const KindCheck& sheetKind() {
  namespace sheet = ids::sheet;
  static const KindCheck kind{
      "Sheet",
      {named(sheet::Name, MemberUse::Read), named(sheet::SheetSetup, MemberUse::Read),
       named(sheet::DrawingObjects, MemberUse::Read), named(sheet::Layers, MemberUse::Read),
       named(sheet::Activate, MemberUse::LookUp), byName("SectionType", "S1:drf", MemberUse::Read),
       byName("CopyEMFToClipboard", "S1:drf", MemberUse::LookUp)}};
  return kind;
}

// What the check of the working sheets' background sheets reads (renamed sheets, --verify).
const KindCheck& workingSheetKind() {
  static const KindCheck kind{"WorkingSheet", {byName("Background", "S1:drf", MemberUse::Read)}};
  return kind;
}

const KindCheck& sheetSetupKind() {
  namespace setup = ids::sheetSetup;
  static const KindCheck kind{"SheetSetup",
                              {named(setup::FormNumber, MemberUse::Read),
                               named(setup::Width, MemberUse::Read), named(setup::Height, MemberUse::Read)}};
  return kind;
}

const KindCheck& layersKind() {
  static const KindCheck kind{"Layers", {named(ids::layers::Count, MemberUse::Read)}};
  return kind;
}

const KindCheck& layerKind() {
  static const KindCheck kind{"Layer", {named(ids::layer::Show, MemberUse::Read)}};
  return kind;
}

// Objects of some kinds lack the text, the flag or the attribute sets: the program passes over them.
const KindCheck& drawingObjectKind(const std::string& label) {
  namespace object = ids::drawingObject;
  static std::map<std::string, KindCheck> kinds;
  auto found = kinds.find(label);
  if (found != kinds.end()) return found->second;
  KindCheck kind{
      label,
      {byName("Type", "S1:drf", MemberUse::Read, {}, true), named(object::Text, MemberUse::Read, {}, true),
       named(object::Visible, MemberUse::Read, {}, true),
       byName("Layer", "S1:drf", MemberUse::Read, {}, true),
       named(object::AttributeSets, MemberUse::Read, {}, true),
       named(object::IsAttributeSetPresent, MemberUse::Call, {Variant(draft::markSet)}, true)}};
  return kinds.emplace(label, std::move(kind)).first->second;
}

const KindCheck& attributeSetsKind() {
  static const KindCheck kind{
      "AttributeSets",
      {byName("Count", "S2:fw", MemberUse::Read), byName("Add", "S2:fw", MemberUse::LookUp),
       byName("Item", "S2:fw", MemberUse::LookUp), byName("Remove", "S2:fw", MemberUse::LookUp)}};
  return kind;
}

const KindCheck& attributeSetKind() {
  static const KindCheck kind{
      "AttributeSet",
      {byName("SetName", "S2:fw", MemberUse::Read), byName("Count", "S2:fw", MemberUse::Read),
       byName("Item", "S2:fw", MemberUse::Read, {Variant(1)})}};
  return kind;
}

const KindCheck& attributeKind() {
  static const KindCheck kind{
      "Attribute", {byName("Name", "S2:fw", MemberUse::Read), byName("Value", "S2:fw", MemberUse::Read)}};
  return kind;
}

const KindCheck& blocksKind() {
  static const KindCheck kind{"Blocks", {named(ids::blocks::Count, MemberUse::Read)}};
  return kind;
}

const KindCheck& blockKind() {
  static const KindCheck kind{
      "Block", {named(ids::block::Name, MemberUse::Read), named(ids::block::Delete, MemberUse::LookUp)}};
  return kind;
}

const KindCheck& propertySetsKind() {
  static const KindCheck kind{"PropertySets",
                              {byName("Count", "S2:fw", MemberUse::Read),
                               byName("Item", "S2:fw", MemberUse::Read, {Variant("SummaryInformation")})}};
  return kind;
}

const KindCheck& propertiesKind() {
  static const KindCheck kind{
      "Properties",
      {byName("Count", "S2:fw", MemberUse::Read),
       byName("PropertyByID", "S2:fw", MemberUse::Read, {Variant(ids::propertyId::Template)}),
       byName("Item", "S2:fw", MemberUse::LookUp), named(ids::propertySet::Add, MemberUse::LookUp),
       named(ids::propertySet::Save, MemberUse::LookUp)}};
  return kind;
}

const KindCheck& propertyKind() {
  static const KindCheck kind{
      "Property", {byName("Name", "S2:fw", MemberUse::Read), named(ids::property::Value, MemberUse::Read)}};
  return kind;
}

bool usable(const Variant& value) {
  return value.isObject() && !value.isNothing();
}

// Walks from the application and the open template through every object kind that a run reaches.
class Walk {
 public:
  explicit Walk(std::vector<CheckRow>& rows) : m_rows(rows) {}

  void application(const Variant& application, const Variant& templateDocument) {
    const auto values = check(application, applicationKind());
    if (usable(values[1])) {
      const auto window = check(values[1], windowKind());
      if (usable(window[0])) check(window[0], selectSetKind());
    }
    if (usable(values[2])) check(values[2], documentsKind());
    draft(templateDocument);
  }

 private:
  std::vector<Variant> check(const Variant& object, const KindCheck& kind) {
    return checkObject(object, kind, m_rows);
  }

  void draft(const Variant& document) {
    const auto values = check(document, draftKind());
    if (usable(values[3])) propertySets(values[3]);
    if (usable(values[4])) check(values[4], unitsKind());
    if (usable(values[5])) check(values[5], sheetsKind());
    if (usable(values[7])) {
      const auto sections = check(values[7], sectionsKind());
      if (usable(sections[1])) workingSheet(sections[1]);
      solidedge::ignoreFailure([&] {
        const Variant background = draft::backgroundSection(document);
        const auto section = check(background, sectionKind());
        if (usable(section[0])) sectionSheets(section[0]);
      });
    }
    if (usable(values[8])) blocks(values[8]);
  }

  void sectionSheets(const Variant& sheets) {
    const auto values = check(sheets, sectionSheetsKind());
    if (usable(values[1])) sheet(values[1]);
    // Every object kind on every background sheet, the first object of each.
    solidedge::ignoreFailure([&] {
      for (const Variant& each : sheets.items())
        drawingObjects(each.get(ids::sheet::DrawingObjects));
    });
  }

  void workingSheet(const Variant& section) {
    solidedge::ignoreFailure([&] {
      const std::vector<Variant> sheets = section.get(ids::section::Sheets).items();
      if (!sheets.empty()) check(sheets.front(), workingSheetKind());
    });
  }

  void sheet(const Variant& sheet) {
    const auto values = check(sheet, sheetKind());
    if (usable(values[1])) check(values[1], sheetSetupKind());
    if (usable(values[3])) {
      check(values[3], layersKind());
      solidedge::ignoreFailure([&] {
        const std::vector<Variant> each = values[3].items();
        if (!each.empty()) check(each.front(), layerKind());
      });
    }
  }

  void drawingObjects(const Variant& objects) {
    for (const Variant& object : objects.items()) {
      std::string type = "without a type";
      solidedge::ignoreFailure([&] { type = solidedge::hexCode(object.get("Type").asInt()); });
      if (!m_typesSeen.insert(type).second) continue;
      const auto values = check(object, drawingObjectKind("DrawingObject " + type));
      if (usable(values[4]) && !m_attributeSetsSeen) {
        m_attributeSetsSeen = true;
        check(values[4], attributeSetsKind());
      }
    }
  }

  void blocks(const Variant& blocks) {
    check(blocks, blocksKind());
    solidedge::ignoreFailure([&] {
      const std::vector<Variant> each = blocks.items();
      if (!each.empty()) check(each.front(), blockKind());
    });
  }

  void propertySets(const Variant& sets) {
    const auto values = check(sets, propertySetsKind());
    if (!usable(values[1])) return;
    const auto properties = check(values[1], propertiesKind());
    if (usable(properties[1])) check(properties[1], propertyKind());
  }

  std::vector<CheckRow>& m_rows;
  std::set<std::string> m_typesSeen;
  bool m_attributeSetsSeen = false;
};

}  // namespace

namespace {

// The copy, delete and paste sequence of a run, step by step on a scratch draft, each command's effect
// waited for and checked as the exchange does (CommandEffects). A step that fails or has no effect ends
// the sequence.
class ScratchSequence {
 public:
  ScratchSequence(const Variant& application, const Variant& document, const ExchangeSettings& settings,
                  const platform::Services& services, std::vector<CheckRow>& rows)
      : m_application(application),
        m_document(document),
        m_commands(settings.commands),
        m_effects(application, services.clipboard, services.clock, settings.effectWaitSeconds, [] {}),
        m_rows(rows) {}

  void run() {
    namespace parts = ids::commands;
    if (!step(named(ids::draft::Activate, MemberUse::Call), "DraftDocument",
              [&] { m_document.call(ids::draft::Activate); }))
      return;
    if (!command("background view", m_commands.backgroundView, parts::BackgroundView, [&] {
          m_effects.expectActiveSection(name("background view", m_commands.backgroundView), m_document,
                                        ids::sectionType::Background);
        }))
      return;
    const Variant sheet = sheetToCopy();
    if (sheet.isNothing()) return;
    const SheetContent selectable = CommandEffects::selectableObjects(sheet);
    const std::size_t before = CommandEffects::objectCount(sheet);
    if (!step(named(ids::sheet::Activate, MemberUse::Call), "Sheet",
              [&] { sheet.call(ids::sheet::Activate); }))
      return;
    const Variant selection = m_application.get(ids::application::ActiveWindow).get("SelectSet");
    if (!step(byName("RemoveAll", "S2:fw", MemberUse::Call), "SelectSet",
              [&] { selection.call("RemoveAll"); }))
      return;
    if (!step(byName("AddAll", "S2:fw", MemberUse::Call), "SelectSet", [&] {
          selection.call("AddAll");
          m_effects.expectSelection(selectable.count());
        }))
      return;
    const std::uint64_t clipboard = m_effects.clipboardStamp();
    if (!command("copy", m_commands.copy, parts::Copy,
                 [&] { m_effects.expectClipboardChanged(name("copy", m_commands.copy), clipboard); }))
      return;
    if (!command("delete", m_commands.deleteSelection, parts::earlier::Delete, [&] {
          m_effects.expectObjectCount(name("delete", m_commands.deleteSelection), sheet,
                                      before - selectable.count());
        }))
      return;
    const SheetContent rest = CommandEffects::allObjects(sheet);
    if (!command("paste", m_commands.paste, parts::earlier::Paste, [&] {
          m_effects.expectContent(name("paste", m_commands.paste), sheet, rest.with(selectable));
        }))
      return;
    if (!command("working view", m_commands.workingView, parts::WorkingView, [&] {
          m_effects.expectActiveSection(name("working view", m_commands.workingView), m_document,
                                        ids::sectionType::Working);
        }))
      return;
    markAndUnmark(sheet);
    step(named(ids::draft::UpdatePropertyTextDisplay, MemberUse::Call), "DraftDocument",
         [&] { m_document.call(ids::draft::UpdatePropertyTextDisplay); });
    step(byName("SeekWriteAccess", "S2:fw", MemberUse::Call), "DraftDocument", [&] {
      Variant access(false);
      m_document.call("SeekWriteAccess", solidedge::byRef(access));
    });
  }

 private:
  static std::string name(const std::string& role, std::int32_t number) {
    return CommandEffects::commandName(role, number);
  }

  // The template marks as a run puts them on a text object and takes them off again: the attribute set
  // and the attribute reached, written and removed, as the marking and the restoring do.
  void markAndUnmark(const Variant& sheet) {
    Variant text;
    solidedge::ignoreFailure([&] {
      for (const Variant& object : sheet.get(ids::sheet::DrawingObjects).items())
        if (text.isNothing() && !draft::objectText(object).value_or(std::string()).empty()) text = object;
    });
    if (text.isNothing()) return;
    Variant sets;
    Variant set;
    Variant attribute;
    const bool marked = step(byName("Add", "S2:fw", MemberUse::Call), "AttributeSets",
                             [&] {
                               sets = text.get(ids::drawingObject::AttributeSets);
                               sets.call("Add", draft::markSet);
                               set = draft::item(sets, draft::count(sets));
                             }) &&
                        step(byName("Add", "S2:fw", MemberUse::Call), "AttributeSet",
                             [&] {
                               set.call("Add", draft::markAttribute, ids::attributeType::Text);
                               attribute = draft::item(set, draft::count(set));
                             }) &&
                        step(byName("Value", "S2:fw", MemberUse::Call), "Attribute (written)",
                             [&] { attribute.put("Value", std::string("Sorvane|1")); });
    if (!marked) return;
    checkObject(set, attributeSetKind(), m_rows);
    checkObject(attribute, attributeKind(), m_rows);
    step(byName("Remove", "S2:fw", MemberUse::Call), "AttributeSet",
         [&] { set.call("Remove", draft::markAttribute); });
    step(byName("Remove", "S2:fw", MemberUse::Call), "AttributeSets",
         [&] { sets.call("Remove", draft::markSet); });
  }

  // The first background sheet with objects to select; a row that fails when there is none.
  Variant sheetToCopy() {
    CheckRow row{"a background sheet to copy", "", "", "", false};
    try {
      for (const Variant& sheet : draft::backgroundSheets(m_document).items())
        if (CommandEffects::selectableObjects(sheet).count() > 0) return sheet;
      row.answer = "the template's background sheets have nothing to select";
    } catch (const Failure& failure) {
      row.answer = "fails: " + solidedge::failureText(failure);
    }
    m_rows.push_back(row);
    return Variant();
  }

  bool step(const Entry& entry, const std::string& kind, const std::function<void()>& action) {
    CheckRow row{kind + "." + entry.member.toString(), documentedName(entry),
                 entry.member.hasId() ? std::to_string(entry.member.id()) : "", "", false};
    try {
      action();
      row.works = true;
      row.answer = "done";
    } catch (const Failure& failure) {
      row.answer = "fails: " + solidedge::failureText(failure);
    }
    m_rows.push_back(row);
    return row.works;
  }

  // Starts the command and checks its effect (`expectEffect` throws what is missing).
  bool command(const std::string& role, std::int32_t number, std::int32_t partsNumber,
               const std::function<void()>& expectEffect) {
    CheckRow row{role + " command " + std::to_string(number), "StartCommand (S2:fw)",
                 std::to_string(partsNumber), "", false};
    try {
      m_application.call(ids::application::StartCommand, number);
    } catch (const Failure& failure) {
      row.answer = "fails: " + solidedge::failureText(failure);
      m_rows.push_back(row);
      return false;
    }
    try {
      expectEffect();
      row.works = true;
      row.answer = "took effect";
    } catch (const Failure& failure) {
      row.answer = "no effect: " + failure.description();
    }
    m_rows.push_back(row);
    return row.works;
  }

  Variant m_application;
  Variant m_document;
  CommandNumbers m_commands;
  CommandEffects m_effects;
  std::vector<CheckRow>& m_rows;
};

std::string scratchName() {
  std::random_device random;
  std::ostringstream name;
  name << "Sorvane-check-" << std::hex << random() << random() << ".dft";
  return name.str();
}

}  // namespace

std::vector<CheckRow> checkApplication(clsSolidEdge& connection, const std::string& templatePath,
                                       const platform::Services& services, const ExchangeSettings& settings) {
  std::vector<CheckRow> rows;
  const Variant application = connection.liefereSolidEdgeApplication();
  if (application.isNothing()) {
    rows.push_back({"SolidEdge.Application", "", "", connection.getError(), false});
    return rows;
  }
  DraftPlanner planner(application, services.directories, {});
  const bool templateWasOpen = planner.isOpen(templatePath);
  const Variant templateDocument = connection.liefereSolidEdgeDraftDokument(templatePath);
  if (templateDocument.isNothing()) {
    rows.push_back({"Documents.Open (the template)", "Open (S2:fw)", std::to_string(ids::documents::Open.id),
                    connection.getError(), false});
    return rows;
  }
  Walk(rows).application(application, templateDocument);
  if (!templateWasOpen) solidedge::ignoreFailure([&] { templateDocument.call(ids::draft::Close, false); });

  const std::string scratch =
      services.files->tempFolder() + std::string(1, platform::folderSeparator()) + scratchName();
  try {
    services.files->copyFile(templatePath, scratch, false);
  } catch (const std::exception& error) {
    rows.push_back({"a scratch copy of the template", "", "", error.what(), false});
    return rows;
  }
  const Variant scratchDocument = connection.liefereSolidEdgeDraftDokument(scratch);
  if (scratchDocument.isNothing()) {
    rows.push_back({"Documents.Open (the scratch copy)", "Open (S2:fw)",
                    std::to_string(ids::documents::Open.id), connection.getError(), false});
  } else {
    ScratchSequence(application, scratchDocument, settings, services, rows).run();
    CheckRow closed{"DraftDocument.Close (unsaved)", "Close (S1:drf)", std::to_string(ids::draft::Close.id),
                    "", false};
    try {
      scratchDocument.call(ids::draft::Close, false);
      closed.works = true;
      closed.answer = "done";
    } catch (const Failure& failure) {
      closed.answer = "fails: " + solidedge::failureText(failure);
    }
    rows.push_back(closed);
  }
  try {
    services.files->deleteFile(scratch);
  } catch (const std::exception& error) {
    rows.push_back({"the scratch copy deleted", "", "", scratch + ": " + error.what(), false});
  }
  return rows;
}
