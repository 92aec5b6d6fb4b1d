/*
 * Stands in for the user interface of a run: a test queues its answers beforehand and inspects
 * counters, messages and status afterwards. Finished steps also pass through the pending-events
 * hook, so a test can act in the middle of a run.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/RunObserver.h"

// Keeps what a run shows and answers questions from a queue (an empty queue leaves them open: No).
class RecordingObserver : public RunObserver {
 public:
  void progressFromZero() override {
    done = 0;
    ++progressStarts;
  }
  void stepsToDo(std::int32_t count) override { toDo = count; }
  void stepDone() override {
    ++done;
    runPendingEvents();
  }
  Answer tellUser(const Message& message) override {
    messages.push_back(message);
    // A message without a question leaves the queue alone, so `answers` needs entries for real
    // questions only.
    if (message.question == Question::None) return Answer::Ok;
    if (answers.empty()) return Answer::No;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void showStatus(const std::string& text) override { status = text; }
  void clearStatus() override { status.clear(); }
  void runPendingEvents() override {
    // Calls made by stepDone count too: three steps and one direct call give 4.
    ++pendingEventRuns;
    if (onPendingEvents) onPendingEvents();
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const Message& message : messages)
      result.push_back(message.text);
    return result;
  }

  int progressStarts = 0;
  std::int32_t toDo = -1;  // never set
  std::int32_t done = 0;
  std::vector<Message> messages;
  std::deque<Answer> answers;
  std::string status;
  int pendingEventRuns = 0;
  std::function<void()> onPendingEvents;
};
