#include "batch/reports/ConsoleObserver.h"

#include "batch/reports/BatchReporting.h"
#include "exchange/clsSolidEdgeDraft.h"

namespace {

const char* answerName(RunObserver::Answer answer) {
  switch (answer) {
    case RunObserver::Answer::Ok:
      return "OK";
    case RunObserver::Answer::Cancel:
      return "Cancel";
    case RunObserver::Answer::Yes:
      return "Yes";
    case RunObserver::Answer::No:
      return "No";
  }
  return "OK";
}

}  // namespace

ConsoleObserver::ConsoleObserver(BatchReporting& reporting) : m_reporting(reporting) {}

void ConsoleObserver::stepDone() {
  if (!m_objDraft) return;
  DraftRecord record = recordOf(m_objDraft->lastOutcome(), false);
  if (m_amend) m_amend(record);
  m_reporting.draftDone(record);
  if (m_recorded) m_recorded();
}

RunObserver::Answer ConsoleObserver::tellUser(const Message& message) {
  if (message.question == Question::None) {
    m_reporting.note(message.text);
    return Answer::Ok;
  }
  m_reporting.answered(message.text, answerName(message.defaultAnswer));
  return message.defaultAnswer;
}
