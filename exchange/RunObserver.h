#pragma once

#include <cstdint>
#include <string>

// What the user gets to see of a run, and the little the run asks back: the window shows it, a console
// front end prints it. The engine and the run control call it
// on the run's own thread, between Solid Edge calls.
class RunObserver {
 public:
  enum class Answer { Ok, Cancel, Yes, No };
  // A plain message needs only to be read. A question to go on (Ok) or not (Cancel) warns before a step
  // that changes drafts; a yes/no question asks for a decision. Left open, a question gives Cancel or No.
  enum class Question { None, OkCancel, YesNo };
  struct Message {
    std::string text;
    Question question = Question::None;
    Answer defaultAnswer = Answer::Ok;  // what a plain Enter gives
  };

  virtual ~RunObserver() = default;

  // The run's progress starts over: nothing done yet.
  virtual void progressFromZero() = 0;
  // `count` steps to do: the background sheets of an interactive draft, the files of a batch.
  virtual void stepsToDo(std::int32_t count) = 0;
  // One more step done; the user then gets a moment to act (pending events run).
  virtual void stepDone() = 0;
  // Returns once the user has read the message or answered it: Ok for a plain message.
  virtual Answer tellUser(const Message& message) = 0;
  // The run's one result or failed check, shown until the next replaces or clears it (the run control's
  // message line; the engine does not use it).
  virtual void showStatus(const std::string& text) = 0;
  virtual void clearStatus() = 0;
  // Lets the user's pending events run, while the run waits for Solid Edge.
  virtual void runPendingEvents() = 0;
};
