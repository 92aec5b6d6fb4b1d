#include "platform/qt/EventRouter.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QtGlobal>
#include <exception>

namespace platform {

namespace {

std::string controlName(const QObject& object) {
  return object.objectName().toStdString();
}

std::vector<std::string> localFiles(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (mime == nullptr || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

// The character code of a key as the window's handlers see it: Enter is 13; keys that give no character
// (arrows, function keys) have none.
std::int32_t keyAsciiOf(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return 13;
  const QList<uint> codes = event.text().toUcs4();
  return codes.isEmpty() ? 0 : static_cast<std::int32_t>(codes.front());
}

int qtKeyOf(std::int32_t keyAscii) {
  if (keyAscii == 13) return Qt::Key_Return;
  if (keyAscii == 8) return Qt::Key_Backspace;
  if (keyAscii >= 0x20 && keyAscii < 0x7f) return QChar::toUpper(static_cast<char32_t>(keyAscii));
  return Qt::Key_unknown;
}

}  // namespace

EventRouter::EventRouter(QObject* parent) : QObject(parent) {}

template <class Call>
void EventRouter::deliver(Call call) {
  if (m_handlers == nullptr) return;
  ++m_handlersUnderway;
  try {
    call(*m_handlers);
  } catch (const std::exception& failure) {
    qCritical("window handler failed: %s", failure.what());
  } catch (...) {
    qCritical("window handler failed");
  }
  --m_handlersUnderway;
}

void EventRouter::load() {
  deliver([](WindowHandlers& handlers) { handlers.onLoad(); });
}

void EventRouter::click(const std::string& control) {
  deliver([&](WindowHandlers& handlers) { handlers.onClick(control); });
}

bool EventRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    if (m_closingFromCode || m_handlersUnderway == 0) {
      reportClose();
      return false;
    }
    // A run lets events through: the window notes the user's close and closes itself from code when it is
    // done, which raises the close handler again.
    deliver([](WindowHandlers& handlers) { handlers.onClose(); });
    event->ignore();
    return true;
  }
  // Keys and drops count on the text boxes; the window only sees keys that a box passed on.
  if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return filterKeyPress(*watched, static_cast<QKeyEvent&>(*event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
      return filterDrag(static_cast<QDropEvent&>(*event));
    case QEvent::Drop:
      return filterDrop(*watched, static_cast<QDropEvent&>(*event));
    default:
      return false;
  }
}

bool EventRouter::filterKeyPress(QObject& watched, QKeyEvent& event) {
  if (m_replayingKey) return false;
  const std::int32_t original = keyAsciiOf(event);
  if (original == 0) return false;
  std::int32_t keyAscii = original;
  deliver([&](WindowHandlers& handlers) { handlers.onKeyPress(controlName(watched), keyAscii); });
  if (keyAscii == original) return false;
  if (keyAscii != 0) {
    // The handler put another key in place of the pressed one: that key takes effect instead.
    const char32_t code = static_cast<char32_t>(keyAscii);
    const QString text = QString::fromUcs4(&code, 1);
    QKeyEvent replacement(QEvent::KeyPress, qtKeyOf(keyAscii), Qt::NoModifier, text);
    m_replayingKey = true;
    QCoreApplication::sendEvent(&watched, &replacement);
    m_replayingKey = false;
  }
  return true;
}

// Only drags that carry local files reach the box; dropped text and other data are refused.
bool EventRouter::filterDrag(QDropEvent& event) {
  if (localFiles(event.mimeData()).empty()) {
    event.ignore();
  } else {
    event.setDropAction(Qt::CopyAction);
    event.accept();
  }
  return true;
}

bool EventRouter::filterDrop(QObject& watched, QDropEvent& event) {
  const std::vector<std::string> paths = localFiles(event.mimeData());
  if (paths.empty()) {
    event.ignore();
    return true;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  deliver([&](WindowHandlers& handlers) { handlers.onFilesDropped(controlName(watched), paths); });
  return true;
}

void EventRouter::closeWindow(QWidget& window) {
  m_closingFromCode = true;
  window.close();
  m_closingFromCode = false;
}

void EventRouter::reportClose() {
  if (m_closeReported) return;
  m_closeReported = true;
  deliver([](WindowHandlers& handlers) { handlers.onClose(); });
}

}  // namespace platform
