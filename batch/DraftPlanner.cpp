#include "batch/DraftPlanner.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "exchange/DraftObjects.h"
#include "exchange/ExchangeFailure.h"
#include "exchange/SheetMatching.h"
#include "platform/Unicode.h"
#include "solidedge/automation/ObjectModelIds.h"

using solidedge::Failure;
using solidedge::Variant;
namespace ids = solidedge::ids;
using Action = SheetOutcome::Action;

DraftPlanner::DraftPlanner(Variant application, std::shared_ptr<platform::DirectoryService> directories,
                           Settings settings, const DraftFilter* filter)
    : m_application(std::move(application)),
      m_directories(std::move(directories)),
      m_settings(settings),
      m_filter(filter) {}

// Used for template sheets, which are read one by one and in full; draft sheets go through
// addSheetReads and takeDraftSheet instead.
DraftPlanner::Sheet DraftPlanner::readSheet(const Variant& sheet) {
  const Variant setup = sheet.get(ids::sheet::SheetSetup);
  return {draft::sheetName(sheet), setup.get(ids::sheetSetup::FormNumber).asInt(),
          setup.get(ids::sheetSetup::Width).asDouble(), setup.get(ids::sheetSetup::Height).asDouble()};
}

// Decides whether the sizes of draft sheets are asked for at all, since they matter only against a
// template sheet of custom size.
bool DraftPlanner::customSizeInTemplate() const {
  return std::any_of(m_templateSheets.begin(), m_templateSheets.end(),
                     [](const Sheet& sheet) { return sheet.form == ids::sheetSetup::CustomSize; });
}

DraftPlanner::SheetReads DraftPlanner::addSheetReads(solidedge::CallBatch& reads, Read sheets) const {
  SheetReads added{std::nullopt, reads.each(sheets, ids::sheet::Name), std::nullopt, std::nullopt,
                   std::nullopt};
  if (m_settings.byForm) {
    added.setup = reads.targetOnly(reads.each(sheets, ids::sheet::SheetSetup));
    added.form = reads.each(*added.setup, ids::sheetSetup::FormNumber);
  }
  if (m_settings.byForm && customSizeInTemplate()) {
    added.width = reads.each(*added.setup, ids::sheetSetup::Width);
    added.height = reads.each(*added.setup, ids::sheetSetup::Height);
  }
  return added;
}

DraftPlanner::Sheet DraftPlanner::takeDraftSheet(solidedge::CallBatch& reads, const SheetReads& sheet,
                                                 std::size_t index) const {
  // Matching by name needs nothing but the name; form and size stay 0.
  if (!m_settings.byForm) return {reads.value(sheet.name, index).asText(), 0, 0, 0};
  // The value itself is not used. Taking it first keeps the order in which a sheet's values are
  // taken: setup, name, form, then size.
  reads.value(*sheet.setup, index);
  Sheet taken{reads.value(sheet.name, index).asText(), reads.value(*sheet.form, index).asInt(), 0, 0};
  // True only if the template has a custom size sheet, which is also when addSheetReads asked for
  // width and height, so both are present below. A sheet of another form keeps the size 0 by 0.
  const bool sizeDecides =
      std::any_of(m_templateSheets.begin(), m_templateSheets.end(), [&](const Sheet& candidate) {
        return candidate.form == taken.form && candidate.form == ids::sheetSetup::CustomSize;
      });
  if (sizeDecides) {
    taken.width = reads.value(*sheet.width, index).asDouble();
    taken.height = reads.value(*sheet.height, index).asDouble();
  }
  return taken;
}

// The reads travel in one batch; where the application has no BackgroundSection member, the sheets are
// read one by one from the section it has always given.
bool DraftPlanner::takeTemplate(const Variant& templateDocument, const std::string& templatePath,
                                SheetNameMap& sRepl) {
  m_template = KnownFile::of(templatePath, *m_directories);
  solidedge::CallBatch reads;
  const Read fullName = reads.get(templateDocument, "FullName");
  const Read sections = reads.get(templateDocument, ids::draft::Sections);
  const Read section = reads.get(sections, ids::sections::BackgroundSection);
  const Read sheets = reads.items(reads.get(section, ids::section::Sheets));
  const Read setups = reads.each(sheets, ids::sheet::SheetSetup);
  const Read names = reads.each(sheets, ids::sheet::Name);
  const Read forms = reads.each(setups, ids::sheetSetup::FormNumber);
  const Read widths = reads.each(setups, ids::sheetSetup::Width);
  const Read heights = reads.each(setups, ids::sheetSetup::Height);
  const Read blockNames =
      reads.each(reads.items(reads.get(templateDocument, ids::draft::Blocks)), ids::block::Name);
  const Read custom =
      reads.get(reads.get(templateDocument, ids::draft::Properties), "Item", {Variant("Custom")});
  const Read propertyNames = reads.each(reads.items(custom), "Name");

  m_templateFullName = reads.value(fullName).asText();
  reads.value(sections);
  m_backgroundSectionMember = solidedge::unlessMissing([&] { return reads.value(section); }).has_value();
  m_templateSheets.clear();
  if (m_backgroundSectionMember) {
    const std::size_t count = reads.list(sheets).size();
    for (std::size_t index = 0; index < count; ++index) {
      reads.value(setups, index);
      m_templateSheets.push_back({reads.value(names, index).asText(), reads.value(forms, index).asInt(),
                                  reads.value(widths, index).asDouble(),
                                  reads.value(heights, index).asDouble()});
    }
  } else {
    for (const Variant& sheet : draft::backgroundSheets(templateDocument).items())
      m_templateSheets.push_back(readSheet(sheet));
  }
  m_templateBlocks.clear();
  const std::size_t blocks = reads.elementCount(blockNames);
  for (std::size_t index = 0; index < blocks; ++index)
    m_templateBlocks.push_back(reads.value(blockNames, index).asText());
  m_templateProperties.clear();
  solidedge::ignoreFailure([&] {
    const std::size_t properties = reads.elementCount(propertyNames);
    for (std::size_t index = 0; index < properties; ++index)
      m_templateProperties.push_back(reads.value(propertyNames, index).asText());
  });
  if (m_settings.byForm) return true;
  bool found = false;
  for (SheetNamePair& pair : sRepl) {
    if (pair.newName.empty()) continue;
    const bool inTemplate = std::any_of(m_templateSheets.begin(), m_templateSheets.end(),
                                        [&](const Sheet& sheet) { return sheet.name == pair.newName; });
    if (inTemplate) {
      found = true;
    } else {
      pair.newName.clear();
    }
  }
  return found;
}

// Tells whether two template sheets share a form number of 1 or more. It matters because planSheet
// takes the first sheet that fits. With forms 2, 5, 2 the third sheet meets the first and the
// result is true.
bool DraftPlanner::hasDuplicateForms() const {
  for (std::size_t index = 0; index < m_templateSheets.size(); ++index) {
    const std::int32_t form = m_templateSheets[index].form;
    if (form < 1) continue;
    for (std::size_t earlier = 0; earlier < index; ++earlier)
      if (m_templateSheets[earlier].form == form) return true;
  }
  return false;
}

DraftOutcome DraftPlanner::plan(const std::string& path, const SheetNameMap& sRepl) {
  const auto start = std::chrono::steady_clock::now();
  DraftOutcome outcome;
  outcome.path = path;
  const KnownFile draft = KnownFile::of(path, *m_directories);
  const bool wasOpen = isOpen(draft);
  solidedge::CallBatch reads;
  const std::optional<Read> closing = closeLastDraftIn(reads);
  std::optional<Read> opened;
  try {
    opened = reads.call(documents(), ids::documents::Open, {}, {solidedge::named("Filename", path)});
    planDraft(reads, closing, *opened, draft, sRepl, outcome);
  } catch (const std::exception& error) {
    const Failure failure = draft::failureOf(error);
    outcome.failed = true;
    outcome.failureCode = failure.code();
    outcome.failureText = failure.description();
  }
  if (closing && !reads.answered(*closing)) solidedge::ignoreFailure([&] { reads.value(*closing); });
  // The template and drafts the user had open stay open; this draft is closed with the next one.
  const Variant* document = opened ? reads.known(*opened) : nullptr;
  const bool planned = !outcome.failed && outcome.refusal == DraftOutcome::Refusal::None;
  if (document && !document->isNothing() && planned && m_stageObserver)
    m_stageObserver->beforeExchange(path, *document);
  if (document && !document->isNothing() && !wasOpen && outcome.refusal != DraftOutcome::Refusal::Template)
    m_lastDraft = *document;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return outcome;
}

// The filter's property conditions first, as the run asks them before the exchange takes the draft; then
// the refusals in the exchange's order: the template, write protection, the kind of document. The reads
// travel in one batch with the opening of the draft (those of the blocks' and sheets' members over each
// element of their lists); values are taken in the order of the exchange, so a refused draft's further
// reads are never asked for.
void DraftPlanner::planDraft(solidedge::CallBatch& reads, std::optional<Read> closing, Read opened,
                             const KnownFile& draft, const SheetNameMap& sRepl, DraftOutcome& outcome) {
  const Read fullName = reads.get(opened, "FullName");
  const Read readOnly = reads.get(opened, "ReadOnly");
  const Read type = reads.get(opened, "Type");
  // What only leads to the values read stays with the application (targetOnly).
  const auto targets = [&reads](Read read) { return reads.targetOnly(read); };
  std::optional<Read> blockNames;
  if (!m_templateBlocks.empty())
    blockNames =
        reads.each(targets(reads.items(targets(reads.get(opened, ids::draft::Blocks)))), ids::block::Name);
  const Read sections = targets(reads.get(opened, ids::draft::Sections));
  const Read section = targets(
      m_backgroundSectionMember ? reads.get(sections, ids::sections::BackgroundSection)
                                : reads.get(sections, ids::DefaultMember, {ids::sections::BackgroundItem}));
  const Read sheets = targets(reads.items(targets(reads.get(section, ids::section::Sheets))));
  const SheetReads sheetReads = addSheetReads(reads, sheets);
  const DraftFilter::PropertyReads properties =
      m_filter ? m_filter->addPropertyReads(reads, opened) : DraftFilter::PropertyReads{};
  std::optional<Read> sheetNames;
  if (m_settings.renameSheets)
    sheetNames =
        reads.each(targets(reads.items(targets(reads.get(opened, ids::draft::Sheets)))), ids::sheet::Name);

  // The draft before goes first, as a host that makes the calls one by one makes them in the order asked.
  if (closing) solidedge::ignoreFailure([&] { reads.value(*closing); });
  const Variant document = reads.value(opened);
  if (m_filter) {
    if (auto why = m_filter->passOverByProperties(reads, properties)) {
      outcome.passedOverBy = std::move(*why);
      return;
    }
  }
  // The draft's own full name is mostly the path it was opened by, whose identity is known.
  const std::string name = reads.value(fullName).asText();
  const KnownFile named = name == draft.path ? draft : KnownFile::of(name, *m_directories);
  if ((m_template && named.isSameAs(*m_template)) || name == m_templateFullName) {
    outcome.refusal = DraftOutcome::Refusal::Template;
    return;
  }
  if (reads.value(readOnly).asBool()) {
    Variant access = false;
    document.call("SeekWriteAccess", solidedge::byRef(access));
    if (!access.asBool()) {
      outcome.refusal = DraftOutcome::Refusal::WriteProtected;
      return;
    }
  }
  if (reads.value(type).asInt() != ids::documentType::Draft) {
    outcome.refusal = DraftOutcome::Refusal::NotDraft;
    return;
  }

  if (blockNames) planBlocks(reads, *blockNames, outcome);
  const std::size_t sheetCount = reads.elementCount(sheets);
  for (std::size_t index = 0; index < sheetCount; ++index)
    outcome.sheets.push_back(planSheet(takeDraftSheet(reads, sheetReads, index), sRepl));
  planInserts(document, sRepl, outcome);
  outcome.changed = std::any_of(outcome.sheets.begin(), outcome.sheets.end(), [](const SheetOutcome& sheet) {
    return sheet.action == Action::Replaced || sheet.action == Action::Inserted;
  });
  if (sheetNames && outcome.changed) planRenames(reads, *sheetNames, outcome);
  if (m_settings.copyCustom) planProperties(document, outcome);
}

// The first template sheet that the batch exchange would take, and why; the reasons of a refusal as the
// exchange gives them.
SheetOutcome DraftPlanner::planSheet(const Sheet& sheet, const SheetNameMap& sRepl) const {
  SheetOutcome outcome{sheet.name, Action::Unmatched, std::string(), std::string()};
  if (m_settings.byForm) {
    // Remembers that a sheet of the right form was passed over for its size, so that the reason
    // below can tell a wrong size from a missing form. The search goes on after such a sheet: if
    // the first custom size does not fit and the second does, the second is taken.
    bool sizeRefused = false;
    for (const Sheet& candidate : m_templateSheets) {
      if (candidate.form != sheet.form) continue;
      if (!matching::sizeFits(candidate.form, candidate.width, candidate.height, sheet.width, sheet.height)) {
        sizeRefused = true;
        continue;
      }
      outcome.action = Action::Replaced;
      outcome.templateSheet = candidate.name;
      outcome.reason = candidate.form == ids::sheetSetup::CustomSize
                           ? matching::reason::customSize(candidate.width, candidate.height)
                           : matching::reason::formNumber(candidate.form);
      return outcome;
    }
    outcome.reason = sizeRefused ? matching::reason::noTemplateSize(sheet.width, sheet.height)
                                 : matching::reason::noTemplateForm(sheet.form);
    return outcome;
  }
  // A negative row means that the map has no entry for this sheet, so it must be tested before it
  // is used as an index.
  const std::int32_t row = matching::mapRowFor(sRepl, sheet.name);
  const std::string target = row < 0 ? std::string() : sRepl[static_cast<std::size_t>(row)].newName;
  // Two cases keep the sheet: no row for it, or a row with an empty new name, which includes rows
  // emptied by takeTemplate.
  if (target.empty()) {
    outcome.action = Action::Kept;
    outcome.reason = row < 0 ? matching::reason::notInMap() : matching::reason::rowKeepsSheet(row);
    return outcome;
  }
  const bool inTemplate = std::any_of(m_templateSheets.begin(), m_templateSheets.end(),
                                      [&](const Sheet& candidate) { return candidate.name == target; });
  // The action stays Unmatched, as set at the start. A map pruned by takeTemplate for this
  // template does not get here, since such a row has no target left.
  if (!inTemplate) {
    outcome.reason = matching::reason::noTemplateSheet(target);
    return outcome;
  }
  outcome.action = Action::Replaced;
  outcome.templateSheet = target;
  outcome.reason = matching::reason::mapRow(row, sRepl[static_cast<std::size_t>(row)]);
  return outcome;
}

// Rows without an old name insert the template sheet of their new name, unless the draft has a sheet of
// that name, in any section, by then.
void DraftPlanner::planInserts(const Variant& document, const SheetNameMap& sRepl, DraftOutcome& outcome) {
  std::vector<std::string> names;
  // The draft's sheet names are read at most once, and only when a row with a template sheet needs
  // them. An empty list could not show whether they had been read.
  bool namesRead = false;
  for (std::size_t row = 0; row < sRepl.size(); ++row) {
    const SheetNamePair& pair = sRepl[row];
    // Rows with an old name were dealt with sheet by sheet in planSheet.
    if (!pair.oldName.empty() || pair.newName.empty()) continue;
    const bool inTemplate = std::any_of(m_templateSheets.begin(), m_templateSheets.end(),
                                        [&](const Sheet& sheet) { return sheet.name == pair.newName; });
    if (!inTemplate) {
      outcome.sheets.push_back(
          {pair.newName, Action::Unmatched, std::string(), matching::reason::noTemplateSheet(pair.newName)});
      continue;
    }
    if (!namesRead) {
      for (const Variant& sheet : document.get(ids::draft::Sheets).items())
        names.push_back(draft::sheetName(sheet));
      namesRead = true;
    }
    if (std::find(names.begin(), names.end(), pair.newName) != names.end()) {
      outcome.sheets.push_back(
          {pair.newName, Action::Unmatched, std::string(), matching::reason::nameTaken(pair.newName)});
      continue;
    }
    // A planned insert takes its name for the rows after it: of two rows that both insert A3, the
    // first is Inserted and the second Unmatched because the name is taken.
    names.push_back(pair.newName);
    outcome.sheets.push_back({pair.newName, Action::Inserted, pair.newName,
                              matching::reason::mapRow(static_cast<std::int32_t>(row), pair)});
  }
}

// The names of the draft's sheets once the inserts are done decide, as in the exchange.
void DraftPlanner::planRenames(solidedge::CallBatch& reads, Read sheetNames, DraftOutcome& outcome) const {
  std::vector<std::string> names;
  const std::size_t count = reads.elementCount(sheetNames);
  for (std::size_t index = 0; index < count; ++index)
    names.push_back(reads.value(sheetNames, index).asText());
  for (const SheetOutcome& sheet : outcome.sheets)
    if (sheet.action == Action::Inserted) names.push_back(sheet.templateSheet);
  matching::planRenames(outcome.sheets, std::move(names));
}

// Lists the draft's blocks that share a name with a template block. Case is ignored, unlike for
// the sheet names compared here: Frame in the draft meets FRAME in the template and is listed as
// Frame.
void DraftPlanner::planBlocks(solidedge::CallBatch& reads, Read names, DraftOutcome& outcome) const {
  const std::size_t count = reads.elementCount(names);
  for (std::size_t index = 0; index < count; ++index) {
    const std::string name = reads.value(names, index).asText();
    const bool taken =
        std::any_of(m_templateBlocks.begin(), m_templateBlocks.end(),
                    [&](const std::string& own) { return platform::equalsIgnoringCase(name, own); });
    if (taken) outcome.blocksDeleted.push_back(name);
  }
}

// A property the draft has (its value readable as text) is passed over unless same-named ones are replaced.
void DraftPlanner::planProperties(const Variant& document, DraftOutcome& outcome) {
  for (const std::string& name : m_templateProperties) {
    // True only if the whole chain of reads succeeds. A missing property set, a missing property
    // and an unreadable value all count as absent, so the property is planned as copied.
    const bool present = solidedge::ignoreFailure(
        [&] { draft::item(draft::propertySet(document, "Custom"), name).get("Value").asText(); });
    // The flag says whether the property would be copied: with replaceCustom off, a present one
    // gets false and an absent one true.
    outcome.properties.push_back({name, !present || m_settings.replaceCustom});
  }
}

void DraftPlanner::noteOpenDocuments() {
  m_openDocuments = OpenDocuments::of(documents()).files(*m_directories);
}

const Variant& DraftPlanner::documents() {
  // Fetched on first use and kept for the planner's lifetime.
  if (m_documents.isNothing()) m_documents = m_application.get(ids::application::Documents);
  return m_documents;
}

std::optional<DraftPlanner::Read> DraftPlanner::closeLastDraftIn(solidedge::CallBatch& reads) {
  if (m_lastDraft.isNothing()) return std::nullopt;
  const Read closing = reads.call(m_lastDraft, ids::draft::Close, {Variant(false)});
  m_lastDraft = Variant();
  return closing;
}

void DraftPlanner::closeLastDraft() {
  if (m_lastDraft.isNothing()) return;
  const Variant last = std::exchange(m_lastDraft, Variant());
  solidedge::ignoreFailure([&] { last.call(ids::draft::Close, false); });
}

bool DraftPlanner::isOpen(const std::string& path) {
  return isOpen(KnownFile::of(path, *m_directories));
}

bool DraftPlanner::isOpen(const KnownFile& file) {
  const auto sameFile = [&](const KnownFile& document) { return document.isSameAs(file); };
  if (m_openDocuments) return std::any_of(m_openDocuments->begin(), m_openDocuments->end(), sameFile);
  const std::vector<KnownFile> open = OpenDocuments::of(documents()).files(*m_directories);
  return std::any_of(open.begin(), open.end(), sameFile);
}
