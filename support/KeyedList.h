#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Unicode.h"

// How the keys of a KeyedList compare: without regard to case (the default), or exactly (paths on a
// platform whose file system tells letter case apart).
enum class KeyComparison { IgnoreCase, Exact };

// An ordered list whose items may carry a unique text key. Appending under a key that is present fails
// and leaves the list unchanged; iteration follows append order. Key lookup is by hash, not by search.
template <class T>
class KeyedList {
 public:
  explicit KeyedList(KeyComparison comparison = KeyComparison::IgnoreCase) : m_comparison(comparison) {}

  void add(T item) { m_items.push_back(std::move(item)); }
  bool add(T item, std::string_view key) {
    if (!m_keys.insert(normalized(key)).second) return false;
    m_items.push_back(std::move(item));
    return true;
  }
  // An item that is its own key (a path).
  bool addAsKey(T item) {
    if (!m_keys.insert(normalized(item)).second) return false;
    m_items.push_back(std::move(item));
    return true;
  }
  bool containsKey(std::string_view key) const { return m_keys.count(normalized(key)) != 0; }

  std::size_t count() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  const T& item(std::size_t position) const { return m_items.at(position - 1); }  // numbered from 1
  typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T>::const_iterator end() const { return m_items.end(); }

 private:
  std::string normalized(std::string_view key) const {
    return m_comparison == KeyComparison::IgnoreCase ? platform::foldCase(key) : std::string(key);
  }

  KeyComparison m_comparison;
  std::vector<T> m_items;
  std::unordered_set<std::string> m_keys;
};
