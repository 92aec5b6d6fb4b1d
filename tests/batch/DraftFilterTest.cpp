#include "batch/selection/DraftFilter.h"

#include <gtest/gtest.h>

#include "platform/Factory.h"

namespace {

DraftFilter filterOf(std::vector<std::string> include, std::vector<std::string> exclude) {
  FilterOptions options;
  options.include = std::move(include);
  options.exclude = std::move(exclude);
  return DraftFilter(options, {"/srv/Z/*", "/srv/Flach", "/srv/Einzeln/x.dft"}, {});
}

// Paths as the platform writes them; a pattern may use either separator where the platform takes both.
std::string native(std::string path) {
  for (char& c : path)
    if (c == '/') c = platform::pathRules().separator;
  return path;
}

TEST(DraftFilter, PathBelowTheRootItWasCollectedFrom) {
  const DraftFilter filter = filterOf({}, {});
  EXPECT_EQ(filter.pathBelowRoot("/srv/Z/Prod/a.dft"), native("Prod/a.dft"));
  EXPECT_EQ(filter.pathBelowRoot("/srv/Z/a.dft"), "a.dft");
  EXPECT_EQ(filter.pathBelowRoot("/srv/Flach/b.dft"), "b.dft");
  EXPECT_EQ(filter.pathBelowRoot("/srv/Flach/Unter/b.dft"), "b.dft") << "no root of it: the name";
  EXPECT_EQ(filter.pathBelowRoot("/srv/Einzeln/x.dft"), "x.dft");
  EXPECT_EQ(filter.pathBelowRoot("/srv/Zweite/c.dft"), "c.dft") << "a prefix of a name is no folder";
}

TEST(DraftFilter, IncludeAndExcludeByTheLikeRulesWithThePlatformsCaseRule) {
  const bool ignoreCase = platform::pathRules().ignoreCase;
  struct Case {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    std::string path;
    std::string passedOver;  // empty: taken
  };
  const std::vector<Case> cases = {
      {{"Prod/*"}, {}, "/srv/Z/Prod/a.dft", ""},
      {{"Prod/*"},
       {},
       "/srv/Z/Alt/a.dft",
       R"(passed over by --include "Prod/*": ")" + native("Alt/a.dft") + R"(" matches none)"},
      {{"Prod/*", "Alt/?.dft"}, {}, "/srv/Z/Alt/a.dft", ""},
      {{"*"},
       {"*/[ab]#.dft"},
       "/srv/Z/Prod/a1.dft",
       R"(passed over by --exclude "*/[ab]#.dft": ")" + native("Prod/a1.dft") + R"(" matches)"},
      {{}, {"*/[ab]#.dft"}, "/srv/Z/Prod/ax.dft", ""},
      {{}, {"[!P]*"}, "/srv/Z/Prod/a.dft", ""},
      {{"PROD/*.DFT"},
       {},
       "/srv/Z/Prod/a.dft",
       ignoreCase
           ? ""
           : R"(passed over by --include "PROD/*.DFT": ")" + native("Prod/a.dft") + R"(" matches none)"},
      {{"Prod/*", "x*"},
       {},
       "/srv/Z/b.dft",
       R"(passed over by --include "Prod/*" --include "x*": "b.dft" matches none)"},
      {{"x.dft"}, {"Prod/*"}, "/srv/Einzeln/x.dft", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    DraftFilter filter = filterOf(test.include, test.exclude);
    EXPECT_EQ(filter.passOverByFile(test.path).value_or(""), test.passedOver);
  }
}

}  // namespace
