#include "edgesim/objects/SheetsObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/ItemLookup.h"
#include "edgesim/objects/SheetObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

namespace {

constexpr std::int32_t workingSectionType = 0;
constexpr std::int32_t backgroundSectionType = 1;
constexpr double defaultWidth = 0.297;
constexpr double defaultHeight = 0.21;

// A new sheet has the size of the draft's first background sheet (A4 landscape when it has none), one
// shown layer and, when working, that first background sheet as its background.
std::shared_ptr<Sheet> newSheet(const Document& document, const std::string& name, SectionKind section) {
  auto sheet = std::make_shared<Sheet>();
  sheet->section = section;
  sheet->name = name;
  const Sheet* model = document.background.empty() ? nullptr : document.background.front().get();
  sheet->form = model ? model->form : 0;
  sheet->width = model ? model->width : defaultWidth;
  sheet->height = model ? model->height : defaultHeight;
  if (section == SectionKind::Working && model) sheet->background = model->name;
  auto layer = std::make_shared<Layer>();
  layer->name = "Default";
  sheet->layers.push_back(std::move(layer));
  return sheet;
}

}  // namespace

SheetsObject::SheetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                           std::optional<SectionKind> section)
    : SimObject("Sheets", std::move(session), {document}), m_document(document), m_section(section) {
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    return sheet(namedItem(sheets(), arguments.value(0)));
  });
  if (section) {
    members().add({103}, {"Count"}, [this](Args& args) {
      expectNoArguments(args);
      return Variant(static_cast<std::int32_t>(sheets().size()));
    });
    return;
  }
  members().add({}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(sheets().size()));
  });
  members().add({105}, {"AddSheet"}, [this](Args& args) {
    Arguments arguments(args, {"Name", "SectionType"}, 1);
    std::string name = arguments.text(0);
    std::int32_t type = arguments.has(1) ? arguments.integer(1) : workingSectionType;
    if (type != workingSectionType && type != backgroundSectionType)
      throw Failure(codes::invalidArg, "Unknown section type " + std::to_string(type));
    if (name.empty()) throw Failure(codes::invalidArg, "A sheet needs a name");
    if (m_document->findSheet(name))
      throw Failure(codes::fail, "The draft has a sheet named \"" + name + "\" already");
    SectionKind kind = type == backgroundSectionType ? SectionKind::Background : SectionKind::Working;
    auto added = newSheet(*m_document, name, kind);
    m_document->section(kind).push_back(added);
    return sheet(added);
  });
}

std::vector<std::shared_ptr<Sheet>> SheetsObject::sheets() const {
  if (m_section) return m_document->section(*m_section);
  std::vector<std::shared_ptr<Sheet>> all = m_document->working;
  all.insert(all.end(), m_document->background.begin(), m_document->background.end());
  return all;
}

Variant SheetsObject::sheet(const std::shared_ptr<Sheet>& item) {
  return makeObject<SheetObject>(sharedSession(), m_document, item);
}

std::vector<Variant> SheetsObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& item : sheets())
    result.push_back(sheet(item));
  return result;
}

}  // namespace edgesim
