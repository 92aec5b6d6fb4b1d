#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "run/report/DraftRecord.h"

// Progress on standard error. On a terminal one line, redrawn in place: drafts done of the total, the
// rate, the time left and the draft in hand. Elsewhere one plain line per draft done. Quiet: nothing.
// Names and messages are shown with their control characters escaped (terminalText).
class ProgressDisplay {
 public:
  enum class Mode { Terminal, Lines, Quiet };
  using Now = std::function<std::chrono::steady_clock::time_point()>;

  ProgressDisplay(std::ostream& out, Mode mode, Now now = std::chrono::steady_clock::now);

  void start(std::int64_t total);
  void draftStarted(const std::string& path);
  void draftDone(const DraftRecord& record);
  // A path that the run does not take (its record says why); not counted as a draft.
  void passedOver(const DraftRecord& record);
  // Ends the redrawn line, so that what follows starts on a line of its own.
  void finish();
  // A note that must be seen whatever the mode (a question answered by its default, a report failure).
  void note(const std::string& text);

 private:
  void redraw();
  void show(const std::string& text);

  std::ostream& m_out;
  Mode m_mode;
  Now m_now;
  std::chrono::steady_clock::time_point m_start;
  std::int64_t m_total = 0;
  std::int64_t m_done = 0;
  std::string m_current;
  bool m_lineOpen = false;
};

// "1:05:09" or "4:12" for a number of seconds.
std::string durationText(double seconds);
