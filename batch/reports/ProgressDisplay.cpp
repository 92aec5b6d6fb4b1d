#include "batch/reports/ProgressDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "batch/reports/TerminalText.h"

std::string durationText(double seconds) {
  const auto whole = static_cast<long long>(std::llround(std::max(0.0, seconds)));
  char buffer[48];
  if (whole >= 3600) {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", whole / 60, whole % 60);
  }
  return buffer;
}

ProgressDisplay::ProgressDisplay(std::ostream& out, Mode mode, Now now)
    : m_out(out), m_mode(mode), m_now(std::move(now)), m_start(m_now()) {}

void ProgressDisplay::start(std::int64_t total) {
  m_total = total;
  m_done = 0;
  m_start = m_now();
}

void ProgressDisplay::draftStarted(const std::string& path) {
  m_current = path;
  if (m_mode == Mode::Terminal) redraw();
}

void ProgressDisplay::draftDone(const DraftRecord& record) {
  ++m_done;
  if (m_mode == Mode::Lines) {
    std::string line = "[" + std::to_string(m_done) + "/" + std::to_string(m_total) + "] ";
    line.append(statusName(record.status)).append(" ").append(terminalText(record.path));
    if (!record.message.empty()) line.append(": ").append(terminalText(record.message));
    show(line + '\n');
  }
  if (m_mode == Mode::Terminal) redraw();
}

void ProgressDisplay::passedOver(const DraftRecord& record) {
  if (m_mode == Mode::Quiet) return;
  finish();
  show("passed over " + terminalText(record.path) + ": " + terminalText(record.message) + '\n');
  if (m_mode == Mode::Terminal) redraw();
}

void ProgressDisplay::finish() {
  if (m_lineOpen) show("\n");
  m_lineOpen = false;
}

void ProgressDisplay::note(const std::string& text) {
  finish();
  // The program's own texts break their lines with CR LF; any other control character is escaped.
  std::string shown;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find("\r\n", from), text.size());
    shown += (from == 0 ? "" : "\n") + terminalText(text.substr(from, end - from));
    from = end + 2;
  }
  show("SorvaneBatch: " + shown + '\n');
}

void ProgressDisplay::redraw() {
  const double elapsed = std::chrono::duration<double>(m_now() - m_start).count();
  std::string line = "[" + std::to_string(m_done) + "/" + std::to_string(m_total) + "]";
  if (m_done > 0 && elapsed > 0) {
    const double rate = static_cast<double>(m_done) / elapsed;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %.1f/s", rate);
    line += buffer;
    line += ", " + durationText(static_cast<double>(m_total - m_done) / rate) + " left";
  }
  if (!m_current.empty()) line += "  " + terminalText(m_current);
  // Carriage return, the line, and erase to its end: a shorter line leaves nothing of the longer one.
  show('\r' + line + "\x1b[K");
  m_lineOpen = true;
}

// In one write: standard error, unbuffered, writes each piece put to it at once.
void ProgressDisplay::show(const std::string& text) {
  m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
  m_out.flush();
}
