/*
 * Starts from the services of createServices and overwrites five of them with test doubles. Member
 * and service slot share one object, so what a test changes through the member reaches code using
 * `services`.
 */
#include "platform/testing/TestPlatform.h"

#include "platform/Factory.h"

namespace platform::testing {

TestPlatform::TestPlatform()
    : services(createServices("SorvaneTest")),
      clock(std::make_shared<FakeClock>()),
      processes(std::make_shared<FakeProcessService>()),
      clipboard(std::make_shared<MemoryClipboard>()),
      settings(std::make_shared<MemorySettingsStore>()),
      window(std::make_shared<FakeToolkit>()) {
  services.clock = clock;
  services.processes = processes;
  services.clipboard = clipboard;
  services.settings = settings;
  services.window = window;
}

}  // namespace platform::testing
