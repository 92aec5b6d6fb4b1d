#include "edgesim/objects/UnitsObject.h"

#include <cmath>
#include <cstdio>

#include "edgesim/objects/Arguments.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

// A length in metres as text in the draft's units: "420.00 mm", "16.54 in", "0.420 m".
std::string formatLength(double metres, const std::string& units) {
  // Millimetres are the default: 0.42 m becomes 420.00 here, but 16.54 when the units are "in".
  double value = metres * 1000.0;
  int decimals = 2;
  if (units == "in") value = metres / 0.0254;
  if (units == "m") {
    value = metres;
    decimals = 3;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f %s", decimals, value, units.c_str());
  return buffer;
}

}  // namespace

// The base is initialised before m_document, so the lineage copies the pointer before it is moved
// from.
UnitsObject::UnitsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document)
    : SimObject("Units", std::move(session), {document}, classMembers()), m_document(std::move(document)) {}

const MemberTable& UnitsObject::classMembers() {
  using Self = UnitsObject;
  // Built once, on first use; SimObject keeps only a pointer to it.
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    members.add({ids::units::FormatUnit}, {"FormatUnit"}, [](Self& self, Args& args) {
      Arguments arguments(args, {"UnitType", "Value"}, 2);
      std::int32_t unitType = arguments.integer(0);
      double value = arguments.number(1);
      if (unitType != ids::units::DistanceUnitType)
        throw solidedge::Failure(solidedge::codes::invalidArg,
                                 "Unknown unit type " + std::to_string(unitType));
      // Infinities and NaN would otherwise be printed as words.
      if (!std::isfinite(value)) throw solidedge::Failure(solidedge::codes::invalidArg, "Not a number");
      return Variant(formatLength(value, self.m_document->units));
    });
  });
  return table;
}

}  // namespace edgesim
