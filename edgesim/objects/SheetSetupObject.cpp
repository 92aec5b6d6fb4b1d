#include "edgesim/objects/SheetSetupObject.h"

#include <cmath>

#include "edgesim/model/SheetSizes.h"
#include "edgesim/objects/Arguments.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

namespace {

void setFormNumber(Sheet& sheet, std::int32_t form) {
  if (form < ids::sheetSetup::CustomSize || form > ids::sheetSetup::LastPaperSize)
    throw Failure(codes::invalidArg, "Invalid form number " + std::to_string(form));
  sheet.form = form;
  if (const auto size = standardSheetSize(form)) {
    sheet.width = size->width;
    sheet.height = size->height;
  }
}

}  // namespace

SheetSetupObject::SheetSetupObject(std::shared_ptr<Session> session,
                                   const std::shared_ptr<Document>& document, std::shared_ptr<Sheet> sheet)
    : SimObject("SheetSetup", std::move(session), {document, sheet}, classMembers()),
      m_sheet(std::move(sheet)) {}

const MemberTable& SheetSetupObject::classMembers() {
  static const MemberTable table = memberTableOf<SheetSetupObject>([](MembersOf<SheetSetupObject>& members) {
    // Registers a length member for the given field of Sheet. The inner lambdas capture the field
    // by value because they live on in the table, whereas members is used only while the table is
    // built.
    const auto length = [&members](solidedge::DispId id, const char* name, double Sheet::*field) {
      members.add({id}, {name}, reader([field](SheetSetupObject& self) { return (*self.m_sheet).*field; }),
                  writer([field](SheetSetupObject& self, const Variant& value) {
                    double metres = value.asDouble();
                    // Written as a negation so that NaN, which compares false with everything,
                    // fails too. 0.297 passes; 0, -1 and infinity do not.
                    if (!(metres > 0) || !std::isfinite(metres))
                      throw Failure(codes::invalidArg, "A sheet size must be a positive finite length");
                    (*self.m_sheet).*field = metres;
                  }));
    };
    members.add({ids::sheetSetup::FormNumber}, {"FormNumber"},
                reader([](SheetSetupObject& self) { return self.m_sheet->form; }),
                writer([](SheetSetupObject& self, const Variant& value) {
                  setFormNumber(*self.m_sheet, value.asInt());
                }));
    length(ids::sheetSetup::Width, "Width", &Sheet::width);
    length(ids::sheetSetup::Height, "Height", &Sheet::height);
  });
  return table;
}

}  // namespace edgesim
