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

// What every toolkit keeps of the main window's controls: a button's text and enabled state, a frame's
// visible flag (its own while the window is not shown), the progress bar's range and value.
inline void expectControlStateRoundTrips(platform::Toolkit& toolkit) {
  toolkit.setText("cmdAuto", "Stapel");
  EXPECT_EQ(toolkit.text("cmdAuto"), "Stapel");
  toolkit.setVisible("frmErr", false);
  EXPECT_FALSE(toolkit.visible("frmErr"));
  toolkit.setVisible("frmErr", true);
  EXPECT_TRUE(toolkit.visible("frmErr"));
  toolkit.setEnabled("cmdAuto", false);
  EXPECT_FALSE(toolkit.enabled("cmdAuto"));
  toolkit.setEnabled("cmdAuto", true);
  EXPECT_TRUE(toolkit.enabled("cmdAuto"));
  toolkit.setProgressMinimum("PBar1", 1);
  toolkit.setProgressMaximum("PBar1", 7);
  toolkit.setProgressValue("PBar1", 3);
  EXPECT_EQ(toolkit.progressMinimum("PBar1"), 1);
  EXPECT_EQ(toolkit.progressMaximum("PBar1"), 7);
  EXPECT_EQ(toolkit.progressValue("PBar1"), 3);
}

}  // namespace sorvane_tests
