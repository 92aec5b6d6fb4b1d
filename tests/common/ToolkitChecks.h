#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Toolkit.h"

namespace sorvane_tests {

// What every toolkit does with the main window's option buttons "optCpyCust(0)" and "optCpyCust(1)":
// they form one group, so setting one clears the other, and clearing the set one leaves neither set.
inline void expectOptionButtonsFormOneGroup(platform::Toolkit& toolkit) {
  toolkit.setValue("optCpyCust(1)", 1);
  EXPECT_EQ(toolkit.value("optCpyCust(0)"), 0);
  EXPECT_EQ(toolkit.value("optCpyCust(1)"), 1);
  toolkit.setValue("optCpyCust(0)", 1);
  EXPECT_EQ(toolkit.value("optCpyCust(0)"), 1);
  EXPECT_EQ(toolkit.value("optCpyCust(1)"), 0);
  toolkit.setValue("optCpyCust(0)", 0);
  EXPECT_EQ(toolkit.value("optCpyCust(0)"), 0);
  EXPECT_EQ(toolkit.value("optCpyCust(1)"), 0);
}

// A name the design does not hold and a call that does not fit the control's kind are refused.
inline void expectUnknownNamesAndWrongKindsRefused(platform::Toolkit& toolkit) {
  EXPECT_THROW(toolkit.setText("cmdMissing", "x"), std::out_of_range);
  EXPECT_THROW(toolkit.setProgressValue("frmPath", 1), std::invalid_argument);
  EXPECT_THROW(toolkit.value("lblProc"), std::invalid_argument);
}

}  // namespace sorvane_tests
