#include "platform/posix/PosixLocale.h"

#include <gtest/gtest.h>

#include "platform/DecimalRounding.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace platform {
namespace {

using sorvane_tests::ScopedEnvironment;

TEST(DecimalRounding, HalvesOfThePrintedValueGoToEven) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  for (const Case& c :
       {Case{0.0625, 3, "0.062"}, Case{0.0635, 3, "0.064"}, Case{0.0125, 3, "0.012"},
        Case{1.0005, 3, "1.000"}, Case{1.0015, 3, "1.002"}, Case{0.06251, 3, "0.063"}, Case{2.5, 0, "2"},
        Case{3.5, 0, "4"}, Case{0.5, 0, "0"}, Case{9.9995, 3, "10.000"}, Case{-0.0625, 3, "-0.062"},
        Case{-0.0004, 3, "0.000"}, Case{123.456, 1, "123.5"}, Case{1e-7, 3, "0.000"},
        Case{1.5e20, 0, "150000000000000000000"}, Case{0.1, 3, "0.100"}}) {
    EXPECT_EQ(roundedDecimal(c.value, 1, c.decimals), c.text) << c.value << " to " << c.decimals;
  }
  EXPECT_EQ(roundedDecimal(0.25, 0, 1), ".2");
  EXPECT_EQ(roundedDecimal(7.0, 3, 0), "007");
}

TEST(Locale, CLocaleFormats) {
  const ScopedEnvironment all("LC_ALL", "C");
  posix::PosixLocale locale;
  EXPECT_EQ(locale.formatNumber(0.0625, "0.000"), "0.062");
  EXPECT_EQ(locale.formatNumber(2.5, "0"), "2");
  EXPECT_EQ(locale.formatNumber(420, "0.00"), "420.00");
  const LocalTime time{2024, 3, 5, 14, 7, 9.75};
  EXPECT_EQ(locale.formatDate(time), "03/05/24");
  EXPECT_EQ(locale.formatTime(time), "14:07:09");
}

TEST(Locale, UnknownLocaleFallsBackToC) {
  const ScopedEnvironment all("LC_ALL", "xx_NOWHERE.UTF-8");
  posix::PosixLocale locale;
  EXPECT_EQ(locale.formatNumber(1.25, "0.0"), "1.2");
  EXPECT_EQ(locale.formatTime(LocalTime{2024, 1, 1, 8, 0, 0.0}), "08:00:00");
}

TEST(Locale, CategoryOverridesLang) {
  const ScopedEnvironment all("LC_ALL", nullptr);
  const ScopedEnvironment numeric("LC_NUMERIC", "de_DE.UTF-8");
  const ScopedEnvironment lang("LANG", "C");
  locale_t german = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", nullptr);
  if (german == nullptr) GTEST_SKIP() << "no de_DE locale here";
  ::freelocale(german);
  EXPECT_EQ(posix::PosixLocale().formatNumber(1.5, "0.0"), "1,5");
}

}  // namespace
}  // namespace platform
