#include "platform/Clock.h"

#include <chrono>

#include <gtest/gtest.h>

#include "platform/Factory.h"
#include "platform/testing/FakeClock.h"

namespace platform {
namespace {

TEST(Clock, DayNumberCountsFromTheOleEpoch) {
  struct Case {
    LocalTime date;
    std::int32_t days;
  };
  for (const Case& c : {Case{{1899, 12, 30}, 0}, Case{{1899, 12, 31}, 1}, Case{{1900, 1, 1}, 2},
                        Case{{1900, 3, 1}, 61}, Case{{1970, 1, 1}, 25569}, Case{{2000, 2, 29}, 36585},
                        Case{{2024, 3, 1}, 45352}, Case{{1899, 12, 29}, -1}}) {
    EXPECT_EQ(c.date.dayNumber(), c.days) << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(FakeClock, SleepsAdvanceTheTimeAcrossMidnightAndMonthEnds) {
  testing::FakeClock clock(LocalTime{2024, 2, 29, 23, 59, 59.95});
  clock.sleepMilliseconds(100);
  const LocalTime after = clock.now();
  EXPECT_EQ(after.year, 2024);
  EXPECT_EQ(after.month, 3);
  EXPECT_EQ(after.day, 1);
  EXPECT_EQ(after.hour, 0);
  EXPECT_NEAR(after.second, 0.05, 1e-9);
  EXPECT_EQ(clock.sleeps(), std::vector<std::int32_t>{100});

  clock.set(LocalTime{2024, 12, 31, 23, 0, 0.0});
  clock.advanceSeconds(3600.5);
  EXPECT_EQ(clock.now().year, 2025);
  EXPECT_EQ(clock.now().dayNumber(), (LocalTime{2025, 1, 1}.dayNumber()));
  clock.advanceSeconds(-1.0);
  EXPECT_EQ(clock.now().day, 31);
  EXPECT_NEAR(clock.now().secondsSinceMidnight(), 86399.5, 1e-9);
}

TEST(FakeClock, TenthSecondSleepsAddUpExactly) {
  testing::FakeClock clock(LocalTime{2024, 1, 1, 10, 0, 0.0});
  for (int i = 0; i < 100; ++i)
    clock.sleepMilliseconds(100);
  EXPECT_EQ(clock.now().minute, 0);
  EXPECT_DOUBLE_EQ(clock.now().second, 10.0);
  EXPECT_EQ(clock.sleptMilliseconds(), 10000);
}

TEST(FakeClock, SleepsMadeToLastTakeTheirTimeAndShowOnlyTheFakeTime) {
  testing::FakeClock clock(LocalTime{2024, 1, 1, 10, 0, 0.0});
  clock.makeSleepsLast();
  const auto start = std::chrono::steady_clock::now();
  clock.sleepMilliseconds(50);
  clock.sleepMilliseconds(50);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_EQ(clock.now(), (LocalTime{2024, 1, 1, 10, 0, 0.1}));
}

TEST(FakeClock, MomentsAreTakenInUtc) {
  testing::FakeClock clock;
  using std::chrono::system_clock;
  struct Case {
    system_clock::duration sinceEpoch;
    LocalTime local;
  };
  for (const Case& c :
       {Case{std::chrono::seconds(0), {1970, 1, 1, 0, 0, 0.0}},
        Case{std::chrono::seconds(1709164800) + std::chrono::milliseconds(250), {2024, 2, 29, 0, 0, 0.25}},
        Case{std::chrono::seconds(-1), {1969, 12, 31, 23, 59, 59.0}}}) {
    const LocalTime local = clock.localTimeOf(system_clock::time_point(c.sinceEpoch));
    EXPECT_EQ(local, c.local) << local.year << "-" << local.month << "-" << local.day << " " << local.hour
                              << ":" << local.minute << ":" << local.second;
  }
}

TEST(Clock, AMomentIsTakenInTheZoneOfTheLocalClock) {
  const std::shared_ptr<Clock> clock = createServices().clock;
  const auto seconds = [](const LocalTime& time) {
    return time.dayNumber() * 86400.0 + time.secondsSinceMidnight();
  };
  const double now = seconds(clock->now());
  EXPECT_NEAR(seconds(clock->localTimeOf(std::chrono::system_clock::now())), now, 2.0);
}

}  // namespace
}  // namespace platform
