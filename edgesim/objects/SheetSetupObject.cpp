#include "edgesim/objects/SheetSetupObject.h"

#include <cmath>

#include "edgesim/model/SheetSizes.h"
#include "edgesim/objects/Arguments.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;
namespace ids = solidedge::ids;

namespace {

MemberTable::Writer lengthWriter(std::shared_ptr<Sheet> sheet, double Sheet::*length) {
  return writer([sheet, length](const Variant& value) {
    double metres = value.asDouble();
    if (!(metres > 0) || !std::isfinite(metres))
      throw Failure(codes::invalidArg, "A sheet size must be a positive finite length");
    (*sheet).*length = metres;
  });
}

MemberTable::Reader lengthReader(std::shared_ptr<Sheet> sheet, double Sheet::*length) {
  return reader([sheet, length] { return (*sheet).*length; });
}

void setFormNumber(Sheet& sheet, std::int32_t form) {
  if (form < ids::sheetSetup::CustomSize)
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
    : SimObject("SheetSetup", std::move(session), {document, sheet}) {
  members().add({ids::sheetSetup::FormNumber}, {"FormNumber"}, reader([sheet] { return sheet->form; }),
                writer([sheet](const Variant& value) { setFormNumber(*sheet, value.asInt()); }));
  members().add({ids::sheetSetup::Width}, {"Width"}, lengthReader(sheet, &Sheet::width),
                lengthWriter(sheet, &Sheet::width));
  members().add({ids::sheetSetup::Height}, {"Height"}, lengthReader(sheet, &Sheet::height),
                lengthWriter(sheet, &Sheet::height));
}

}  // namespace edgesim
