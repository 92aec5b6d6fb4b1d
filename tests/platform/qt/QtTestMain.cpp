#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// The widget tests need one QApplication for the whole program; without a display they run offscreen.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
