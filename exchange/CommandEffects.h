#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "solidedge/automation/Automation.h"

// What a sheet holds, as far as a copy and paste must keep it: how many objects of which kinds. A kind
// is the object's Type as text; an object that has no Type counts with an empty kind.
struct SheetContent {
  std::vector<std::string> kinds;  // sorted

  std::size_t count() const { return kinds.size(); }
  bool operator==(const SheetContent&) const = default;
  // This content and `other` together, as a paste onto what is left makes it.
  SheetContent with(const SheetContent& other) const;
};

// What the exchange's select-all and commands must have done, and the wait for it. An application may
// take effect late (a busy one returns from StartCommand before the command has run), so each
// expectation looks for its effect, lets window events run for a moment between looks, and after the
// bound fails with a Failure that names the command, what it should have done and what was there.
// Usable on its own, with any application and clipboard.
class CommandEffects {
 public:
  CommandEffects(solidedge::Variant application, std::shared_ptr<platform::Clipboard> clipboard,
                 std::shared_ptr<platform::Clock> clock, double boundSeconds,
                 std::function<void()> pendingEvents);

  // The command as a failure names it, such as "the paste command 57637".
  static std::string commandName(const std::string& role, std::int32_t number);
  // How many objects the sheet holds, of whatever kind.
  static std::size_t objectCount(const solidedge::Variant& sheet);
  // Every object of the sheet.
  static SheetContent allObjects(const solidedge::Variant& sheet);
  // The objects of the sheet that a select-all picks: the visible ones on layers that are shown (an
  // object without a visibility or layer counts as visible or as on a shown layer).
  static SheetContent selectableObjects(const solidedge::Variant& sheet);

  // The window's selection holds `count` objects.
  void expectSelection(std::size_t count) const;
  // What expectClipboardChanged compares with: take it before the command starts.
  std::uint64_t clipboardStamp() const;
  void expectClipboardChanged(const std::string& command, std::uint64_t stampBefore) const;
  // The sheet holds `count` objects.
  void expectObjectCount(const std::string& command, const solidedge::Variant& sheet,
                         std::size_t count) const;
  // The sheet holds objects of exactly these kinds.
  void expectContent(const std::string& command, const solidedge::Variant& sheet,
                     const SheetContent& content) const;
  // The active sheet of `document` is one of the section of this type (SheetSectionTypeConstants).
  void expectActiveSection(const std::string& command, const solidedge::Variant& document,
                           std::int32_t sectionType) const;

 private:
  struct Look {
    bool met = false;
    std::string found;  // what was there instead, for the failure
  };
  void waitFor(const std::string& command, const std::function<Look()>& look) const;
  double nowSeconds() const;

  solidedge::Variant m_application;
  std::shared_ptr<platform::Clipboard> m_clipboard;
  std::shared_ptr<platform::Clock> m_clock;
  double m_boundSeconds;
  std::function<void()> m_pendingEvents;
};
