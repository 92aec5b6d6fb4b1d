#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/ExchangeSettings.h"
#include "solidedge/automation/Automation.h"

// One line of the application check: a member on an object kind, or a command.
struct CheckRow {
  std::string subject;     // "Sheet.Activate", "copy command"
  std::string documented;  // the documented name and its source; "(no source)" where none names it
  std::string number;      // the number the Parts give, "" where they give none
  std::string answer;      // what the application answered
  bool works = false;
};

// What the application check reads and calls, and how: a read is made (it changes nothing), a harmless
// call is made, a member with effects is only looked up by name unless the scratch sequence makes it.
enum class MemberUse { Read, Call, LookUp };

// The members that Sorvane uses on one object kind, as the check looks at them.
struct KindCheck {
  struct Entry {
    solidedge::Member member;
    const char* source;  // key of the documenting source; nullptr where none names the member
    MemberUse use;
    std::vector<solidedge::Variant> arguments = {};
    bool optional = false;  // some objects of the kind lack it (drawing objects: text, flag)
  };
  std::string kind;
  std::vector<Entry> entries;
};

// Checks one object of `kind.kind` against what Sorvane uses of it: each name is looked up on the live
// object (what the application answers to GetIDsOfNames, or EdgeSim to its "ids" request); reads and
// harmless calls are made through the member as the program calls it (by name where the application knows
// it, else by number). Appends a row per member; gives the values read or returned, by place.
std::vector<solidedge::Variant> checkObject(const solidedge::Variant& object, const KindCheck& kind,
                                            std::vector<CheckRow>& rows);

// The printed table: a header and one aligned line per row; then "OK" or the members that fail.
std::string checkTable(const std::vector<CheckRow>& rows);

class clsSolidEdge;
namespace platform {
struct Services;
}

// The whole check against the application that `connection` reaches: every member Sorvane uses on every
// object kind it reaches through the template (opened and never saved; closed again unless it was open),
// then the copy, delete and paste sequence on a scratch copy of the template in the temporary folder with
// the commands of `settings`, each effect waited for as long as a run waits; the copy is closed unsaved and
// deleted. Gives the rows in order.
std::vector<CheckRow> checkApplication(clsSolidEdge& connection, const std::string& templatePath,
                                       const platform::Services& services, const ExchangeSettings& settings);
