/*
 * Finds an element of a shared-pointer list from an automation key, which is either a name or a
 * position counted from 1. The caller supplies how an element's name is read, or uses the variant
 * for types with a name field.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "solidedge/automation/Automation.h"

namespace edgesim {

// The item of a collection given by 1-based position or by name (exact); fails with a bad index when
// there is none.
template <class T, class NameOf>
std::shared_ptr<T> itemAt(const std::vector<std::shared_ptr<T>>& items, const solidedge::Variant& key,
                          NameOf nameOf) {
  using solidedge::Failure;
  namespace codes = solidedge::codes;
  // The key's kind decides, not its content: the text "2" is looked up as a name, the number 2 as
  // a position. Among equal names the first in the list wins.
  if (key.kind() == solidedge::Variant::Kind::Text) {
    std::string name = key.asText();
    for (const auto& item : items)
      if (nameOf(*item) == name) return item;
    throw Failure(codes::badIndex, "No item named \"" + name + "\"");
  }
  if (key.isObject() || key.kind() == solidedge::Variant::Kind::List)
    throw Failure(codes::typeMismatch, "Type mismatch");
  std::int32_t position = key.asInt();
  // Testing for less than 1 first means the cast sees positive values only. With 3 items, 0 and 4
  // fail, and position 3 returns index 2.
  if (position < 1 || static_cast<std::size_t>(position) > items.size())
    throw Failure(codes::badIndex, "Invalid index " + std::to_string(position) + " (the collection has " +
                                       std::to_string(items.size()) + " items)");
  return items[static_cast<std::size_t>(position - 1)];
}

template <class T>
std::shared_ptr<T> namedItem(const std::vector<std::shared_ptr<T>>& items, const solidedge::Variant& key) {
  return itemAt(items, key, [](const T& item) { return item.name; });
}

}  // namespace edgesim
