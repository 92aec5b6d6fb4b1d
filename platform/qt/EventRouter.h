#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Toolkit.h"

class QDropEvent;
class QKeyEvent;
class QWidget;

namespace platform {

// Carries the window's events to its handlers: clicks, key presses on the text boxes before the key
// takes effect, files dropped on them, and the window's close (reported once, whichever way it closes).
// A close through the title bar while a handler is under way (a run letting events through) is reported
// but leaves the window open: the window closes itself from code when it is ready, and that close is
// reported as the window's close. Installed as event
// filter on the text boxes and the window. No exception crosses into Qt.
class EventRouter : public QObject {
 public:
  explicit EventRouter(QObject* parent);

  void attach(WindowHandlers& handlers) { m_handlers = &handlers; }
  void click(const std::string& control);
  void load();
  void closeWindow(QWidget& window);  // a close from code, which always closes
  bool closeReported() const { return m_closeReported; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool filterKeyPress(QObject& watched, QKeyEvent& event);
  bool filterDrag(QDropEvent& event);
  bool filterDrop(QObject& watched, QDropEvent& event);
  void reportClose();
  template <class Call>
  void deliver(Call call);

  WindowHandlers* m_handlers = nullptr;  // not owned; outlives the event loop
  int m_handlersUnderway = 0;
  bool m_closingFromCode = false;
  bool m_replayingKey = false;
  bool m_closeReported = false;
};

}  // namespace platform
