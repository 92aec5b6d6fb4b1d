#pragma once

#include <memory>

#include "platform/MemoryClipboard.h"
#include "platform/Services.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeProcessService.h"
#include "platform/testing/FakeToolkit.h"
#include "platform/testing/MemorySettingsStore.h"

namespace platform::testing {

// Services for tests: the real file system, private-profile service, directory listing and locale of
// this platform, with a manual clock (sleeps advance it at once), a scripted process list, an in-memory
// clipboard and settings store, and the scripted toolkit as the window.
struct TestPlatform {
  TestPlatform();

  Services services;
  std::shared_ptr<FakeClock> clock;
  std::shared_ptr<FakeProcessService> processes;
  std::shared_ptr<MemoryClipboard> clipboard;
  std::shared_ptr<MemorySettingsStore> settings;
  std::shared_ptr<FakeToolkit> window;
};

}  // namespace platform::testing
