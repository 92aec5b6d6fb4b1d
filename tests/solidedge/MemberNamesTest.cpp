#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "solidedge/automation/MemberNames.h"
#include "tests/common/Failures.h"

namespace {

using solidedge::DispId;
using solidedge::Member;
using solidedge::NamedMember;
namespace codes = solidedge::codes;

// An application whose objects of one kind serve these names under these ids, counting its look-ups.
struct Application {
  std::map<std::string, DispId> served;
  int lookUps = 0;

  solidedge::MemberNames::LookUp lookUp() {
    return [this](const std::string& name) -> std::optional<DispId> {
      ++lookUps;
      auto found = served.find(name);
      if (found == served.end()) return std::nullopt;
      return found->second;
    };
  }
};

TEST(MemberNames, TheNameWinsWhereTheApplicationKnowsItElseTheNumberIsTaken) {
  struct Case {
    const char* what;
    Member member;
    DispId invoked;
  };
  Application application{{{"Name", 106}, {"Activate", 2115}, {"Kind", 7}}};
  const std::vector<Case> cases{
      {"name and number agree", NamedMember{"Name", 106, "S1:drf"}, 106},
      {"the name's own id", NamedMember{"Activate", 115, "S1:drf"}, 2115},
      {"name in other letter case", NamedMember{"ACTIVATE", 115, "S1:drf"}, 2115},
      {"unknown name: the number", NamedMember{"SheetSetup", 123, "S1:drf"}, 123},
      {"name alone", Member("Kind"), 7},
      {"number alone, never looked up", Member(DispId{42}), 42},
  };
  solidedge::MemberNames names;
  for (const Case& c : cases)
    EXPECT_EQ(names.idToInvoke("Sheet", c.member, application.lookUp()), c.invoked) << c.what;
  EXPECT_EQ(
      sorvane_tests::failureCode([&] { names.idToInvoke("Sheet", Member("Nothing"), application.lookUp()); }),
      codes::unknownName);
}

TEST(MemberNames, EachNameIsLookedUpOncePerKindAndADifferenceIsNotedOnce) {
  Application application{{{"Name", 1106}}};
  solidedge::MemberNames names;
  std::vector<std::string> notes;
  names.setNotes([&](const std::string& text) { notes.push_back(text); });
  const NamedMember name{"Name", 106, "S1:drf"};
  for (int round = 0; round < 3; ++round) {
    names.idToInvoke("Sheet", name, application.lookUp());
    names.idToInvoke("Layer", name, application.lookUp());
  }
  EXPECT_EQ(application.lookUps, 2) << "once for each kind";
  names.idToInvoke("", name, application.lookUp());
  names.idToInvoke("", name, application.lookUp());
  EXPECT_EQ(application.lookUps, 4) << "an object of no known kind is asked every time";
  EXPECT_EQ(notes,
            (std::vector<std::string>{
                "The application gives Sheet.Name the dispatch id 1106, not 106; it is called by its name",
                "The application gives Layer.Name the dispatch id 1106, not 106; it is called by its name",
                "The application gives Name the dispatch id 1106, not 106; it is called by its name"}));

  EXPECT_FALSE(names.knownUnknown("Sheet", name));
  EXPECT_FALSE(names.knownUnknown("Block", NamedMember{"Delete", 112, nullptr})) << "not asked yet";
  names.idToInvoke("Block", NamedMember{"Delete", 112, nullptr}, application.lookUp());
  EXPECT_TRUE(names.knownUnknown("Block", NamedMember{"Delete", 112, nullptr}));
}

}  // namespace
