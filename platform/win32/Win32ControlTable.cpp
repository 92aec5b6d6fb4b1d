#include "platform/win32/Win32ControlTable.h"

#include <stdexcept>
#include <utility>

namespace platform::win32 {

void Win32ControlTable::add(Win32Control control) {
  m_byName[control.spec.name] = m_controls.size();
  m_controls.push_back(std::move(control));
}

const Win32Control& Win32ControlTable::named(const std::string& name) const {
  const auto found = m_byName.find(name);
  if (found == m_byName.end()) throw std::out_of_range("the window has no control named " + name);
  return m_controls[found->second];
}

const Win32Control& Win32ControlTable::namedOfKind(const std::string& name, ControlKind kind) const {
  const Win32Control& found = named(name);
  if (found.spec.kind != kind)
    throw std::invalid_argument("control " + name + " is not of the kind asked for");
  return found;
}

const Win32Control* Win32ControlTable::find(HWND handle) const {
  for (const Win32Control& candidate : m_controls) {
    if (candidate.handle == handle) return &candidate;
  }
  return nullptr;
}

const Win32Control* Win32ControlTable::lastIn(const std::string& parent) const {
  const Win32Control* last = nullptr;
  for (std::size_t index = 1; index < m_controls.size(); ++index) {
    if (m_controls[index].spec.parent == parent) last = &m_controls[index];
  }
  return last;
}

}  // namespace platform::win32
