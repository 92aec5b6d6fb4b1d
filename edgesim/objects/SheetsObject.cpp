#include "edgesim/objects/SheetsObject.h"

#include "edgesim/model/SheetSizes.h"
#include "edgesim/objects/SheetObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

namespace {

// A new sheet has the form and size of the draft's first background sheet (A4 wide when it has none), one
// shown layer and, when working, that first background sheet as its background.
std::shared_ptr<Sheet> newSheet(const Document& document, const std::string& name, SectionKind section) {
  auto sheet = std::make_shared<Sheet>();
  sheet->section = section;
  sheet->name = name;
  const Sheet* model = document.background.empty() ? nullptr : document.background.front().get();
  const SheetSize standard = *standardSheetSize(defaultSheetForm);
  sheet->form = model ? model->form : defaultSheetForm;
  sheet->width = model ? model->width : standard.width;
  sheet->height = model ? model->height : standard.height;
  if (section == SectionKind::Working && model) sheet->background = model->name;
  auto layer = std::make_shared<Layer>();
  layer->name = "Default";
  sheet->layers.push_back(std::move(layer));
  return sheet;
}

// The sheets of one section, or all of them: working sheets first.
std::vector<std::shared_ptr<Sheet>> sheets(Document& document, std::optional<SectionKind> section) {
  if (section) return document.section(*section);
  std::vector<std::shared_ptr<Sheet>> all = document.working;
  all.insert(all.end(), document.background.begin(), document.background.end());
  return all;
}

}  // namespace

SheetsObject::SheetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
                           std::optional<SectionKind> section)
    : CollectionObject(
          "Sheets", std::move(session), {document}, classMembers(section.has_value()),
          [document, section] { return sheets(*document, section); },
          [document](const std::shared_ptr<Session>& session, Lineage, const Element& sheet) {
            return makeObject<SheetObject>(session, document, sheet);
          }),
      m_document(std::move(document)) {}

// The sheets of one section count by a dispatch identifier; all sheets count by name only and can add.
const MemberTable& SheetsObject::classMembers(bool ofSection) {
  using Self = SheetsObject;
  static const MemberTable sectionSheets = memberTableOf<Self>([](MembersOf<Self>& members) {
    addItem(members);
    addCount(members, {ids::sheets::Count});
  });
  static const MemberTable allSheets = memberTableOf<Self>([](MembersOf<Self>& members) {
    addItem(members);
    addCount(members, {});
    members.add({ids::sheets::AddSheet}, {"AddSheet"}, [](Self& self, Args& args) {
      Arguments arguments(args, {"Name", "SectionType"}, 1);
      std::string name = arguments.text(0);
      std::int32_t type = arguments.has(1) ? arguments.integer(1) : ids::sectionType::Working;
      if (type != ids::sectionType::Working && type != ids::sectionType::Background)
        throw Failure(codes::invalidArg, "Unknown section type " + std::to_string(type));
      if (name.empty()) throw Failure(codes::invalidArg, "A sheet needs a name");
      Document& document = *self.m_document;
      if (document.findSheet(name))
        throw Failure(codes::fail, "The draft has a sheet named \"" + name + "\" already");
      SectionKind kind =
          type == ids::sectionType::Background ? SectionKind::Background : SectionKind::Working;
      auto added = newSheet(document, name, kind);
      document.section(kind).push_back(added);
      return self.wrap(added);
    });
  });
  return ofSection ? sectionSheets : allSheets;
}

}  // namespace edgesim
