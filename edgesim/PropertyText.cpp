/*
 * Expands property references in one pass from left to right, copying the text between them
 * unchanged. Inserted values are not scanned again, so a reference inside a value stays as text.
 */
#include "edgesim/PropertyText.h"

#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

constexpr const char* noReference = "Error: No reference";

std::string valueOf(const std::string& name, const std::vector<std::shared_ptr<PropertySet>>& sets) {
  for (const auto& set : sets)
    for (const auto& property : set->properties)
      if (property->name == name) {
        std::string text;
        // A value that cannot be turned into text leaves the result empty.
        solidedge::ignoreFailure([&] { text = property->value.asText(); });
        return text;
      }
  return noReference;
}

}  // namespace

std::string resolvePropertyText(const std::string& text,
                                const std::vector<std::shared_ptr<PropertySet>>& sets) {
  std::string result;
  std::size_t position = 0;
  while (true) {
    std::size_t open = text.find("%{", position);
    std::size_t close = open == std::string::npos ? open : text.find('}', open + 2);
    if (close == std::string::npos) break;
    // For "A%{X}B", open is 1 and close is 4: "A" is copied, "X" looked up, and scanning resumes
    // at 5.
    result.append(text, position, open - position);
    result += valueOf(text.substr(open + 2, close - open - 2), sets);
    position = close + 1;
  }
  result.append(text, position, std::string::npos);
  return result;
}

}  // namespace edgesim
