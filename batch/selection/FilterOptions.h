#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

// Which of the drafts found a batch takes: a draft is taken when every condition given holds.
struct FilterOptions {
  // A moment of local time, with the text it was given as (for the report).
  struct Moment {
    platform::LocalTime time;
    std::string text;
  };
  // A document property whose value must match a pattern.
  struct Condition {
    std::string name;     // a summary field, a custom property or a title-block property
    std::string pattern;  // wildcards; letter case ignored
  };

  // The path below the folder it was found in matches one of them (none given: any path).
  std::vector<std::string> include;
  // ... and none of these.
  std::vector<std::string> exclude;
  std::optional<Moment> modifiedBefore;  // the file was last written earlier than this
  std::optional<Moment> modifiedAfter;   // ... at this moment or later
  std::vector<Condition> where;
};
