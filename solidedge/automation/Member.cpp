#include "solidedge/automation/Member.h"

#include <algorithm>

namespace solidedge {
namespace {

char asciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool Member::is(std::string_view name) const {
  return hasName() && m_name.size() == name.size() &&
         std::equal(m_name.begin(), m_name.end(), name.begin(),
                    [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

bool NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return asciiLower(x) < asciiLower(y); });
}

}  // namespace solidedge
