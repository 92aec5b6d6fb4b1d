/*
 * Plays the part of a window towards the toolkit and keeps what it was told for a test to check.
 * Events are counted or listed first, and load, click and key press then go on to a hook if one is
 * set.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Toolkit.h"

namespace platform::testing {

// Records every event the toolkit reports; optional hooks act as a window's handlers would.
class RecordingHandlers : public WindowHandlers {
 public:
  struct KeyPress {
    std::string control;
    std::int32_t keyAscii;
  };
  struct Drop {
    std::string control;
    std::vector<std::string> paths;
  };

  void onLoad() override {
    ++loads;
    if (loadHook) loadHook();
  }
  void onClick(const std::string& control) override {
    clicks.push_back(control);
    if (clickHook) clickHook(control);
  }
  void onKeyPress(const std::string& control, std::int32_t& keyAscii) override {
    // Stored before the hook runs, so the list keeps the code as delivered even when the hook
    // changes it through the reference.
    keyPresses.push_back({control, keyAscii});
    if (keyHook) keyHook(control, keyAscii);
  }
  void onFilesDropped(const std::string& control, const std::vector<std::string>& paths) override {
    drops.push_back({control, paths});
  }
  void onClose() override { ++closes; }

  std::function<void()> loadHook;
  std::function<void(const std::string&)> clickHook;
  std::function<void(const std::string&, std::int32_t&)> keyHook;

  int loads = 0;
  int closes = 0;
  std::vector<std::string> clicks;
  std::vector<KeyPress> keyPresses;
  std::vector<Drop> drops;
};

}  // namespace platform::testing
