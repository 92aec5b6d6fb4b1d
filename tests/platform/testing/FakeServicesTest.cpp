#include <gtest/gtest.h>

#include "platform/ServiceError.h"
#include "platform/testing/TestPlatform.h"

namespace platform::testing {
namespace {

TEST(FakeProcessService, StartedProcessesLiveUntilTheCallbackEndsThem) {
  FakeProcessService processes;
  const auto edge = processes.add("Edge.exe");
  int polls = 0;
  processes.endsWhen([&](const FakeProcessService::Started& started) {
    return started.commandLine.find("convert") != std::string::npos && ++polls == 2;
  });
  const auto id = processes.start("\"/opt/tools/convert.exe\" -in a.dft");
  EXPECT_NE(id, edge);
  ASSERT_EQ(processes.snapshot()->size(), 2u);
  EXPECT_EQ(processes.snapshot()->size(), 1u);
  EXPECT_EQ(processes.snapshot()->front().exeName, "Edge.exe");
  ASSERT_EQ(processes.started().size(), 1u);
  EXPECT_EQ(processes.started()[0].id, id);
}

TEST(FakeProcessService, TerminateRemovesAndRecordsFailuresAreScripted) {
  FakeProcessService processes;
  const auto id = processes.start("sleep 10");
  EXPECT_EQ(processes.snapshot()->front().exeName, "sleep");
  EXPECT_TRUE(processes.terminate(id, 1));
  EXPECT_FALSE(processes.terminate(id, 1));
  ASSERT_EQ(processes.terminated().size(), 1u);
  EXPECT_EQ(processes.terminated()[0].exitCode, 1);
  processes.setSnapshotFails(true);
  EXPECT_FALSE(processes.snapshot());
  processes.setStartFails(true);
  EXPECT_THROW(processes.start("x"), ServiceError);
}

TEST(MemorySettingsStore, KeysIgnoreCaseAndSavesCanFail) {
  MemorySettingsStore store;
  store.save("Sorvane", "PathAndTemplate", "LastPath", "/d");
  EXPECT_EQ(store.get("sorvane", "pathandtemplate", "LASTPATH", ""), "/d");
  EXPECT_EQ(store.get("Sorvane", "PathAndTemplate", "Missing", "dflt"), "dflt");
  store.setSaveFails(true);
  EXPECT_THROW(store.save("Sorvane", "PathAndTemplate", "LastPath", "/e"), ServiceError);
  EXPECT_EQ(store.value("Sorvane", "PathAndTemplate", "LastPath"), "/d");
  EXPECT_EQ(store.saves(), 1);
}

TEST(TestPlatform, PutsTheFakesInTheirSlots) {
  TestPlatform platform;
  EXPECT_EQ(platform.services.clock, platform.clock);
  EXPECT_EQ(platform.services.processes, platform.processes);
  EXPECT_EQ(platform.services.clipboard, platform.clipboard);
  EXPECT_EQ(platform.services.settings, platform.settings);
  EXPECT_EQ(platform.services.window, platform.window);
  EXPECT_TRUE(platform.services.files && platform.services.profile && platform.services.directories &&
              platform.services.locale);
  platform.services.clipboard->write("x");
  platform.services.clipboard->clear();
  EXPECT_EQ(platform.clipboard->content(), "");
  EXPECT_EQ(platform.clipboard->clears(), 1);
}

}  // namespace
}  // namespace platform::testing
