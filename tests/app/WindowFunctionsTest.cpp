/*
 * Checks the window helpers without a form: one cuts a path down to its file name, the others hand
 * a request to the toolkit and return its result.
 */
#include "app/WindowFunctions.h"

#include <gtest/gtest.h>

#include "platform/testing/FakeToolkit.h"

TEST(kuerzeAufDateiname, KeepsWhatFollowsTheLastSeparator) {
  // Both kinds of slash separate, even mixed in one text, whatever the platform. A closing
  // separator leaves an empty name.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"C:\\Vorlagen\\Neu.dft", "Neu.dft"},
      {"/vorlagen/neu/Neu.dft", "Neu.dft"},
      {"C:\\Vorlagen/Neu.dft", "Neu.dft"},
      {"  Neu.dft  ", "Neu.dft"},
      {"C:\\Vorlagen\\", ""},
      {"/a/ Neu.dft ", " Neu.dft "},  // behind a separator nothing is trimmed
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kuerzeAufDateiname(c.text), c.expected) << c.text;
}

TEST(WindowFunctions, PassTheRequestToTheToolkitAndGiveItsAnswer) {
  platform::testing::FakeToolkit window;
  // The scripted answer is false, so a helper that returned a fixed success would be caught.
  window.setStayOnTopResult(false);
  EXPECT_FALSE(setzeFensterImVordergrund(window, true, false));
  ASSERT_EQ(window.stayOnTopCalls().size(), 1u);
  EXPECT_EQ(window.stayOnTopCalls()[0], std::make_pair(true, false));

  window.setOpenStatus(2);
  EXPECT_EQ(oeffneMitVerknuepfung(window, "/tmp/x.log"), 2);
  EXPECT_EQ(window.openedFiles(), std::vector<std::string>{"/tmp/x.log"});
}
