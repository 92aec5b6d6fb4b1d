/*
 * Turns a toolkit-neutral message request into a QMessageBox and the pressed button back into an
 * answer. A table gives the buttons for each request along with the answer for leaving without
 * one; the box is filled from it, and a map from button to answer decodes the click.
 */
#include "platform/qt/MessageBoxPresenter.h"

#include <QMessageBox>
#include <QPushButton>
#include <map>

namespace platform {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSet {
  std::vector<std::pair<QMessageBox::StandardButton, MessageAnswer>> buttons;
  MessageAnswer escapeAnswer;
};

// Ok leaves the switch and shares the final return with any value not listed.
ButtonSet buttonSetOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return {{{QMessageBox::Ok, MessageAnswer::Ok}, {QMessageBox::Cancel, MessageAnswer::Cancel}},
              MessageAnswer::Cancel};
    case MessageButtons::YesNo:
      return {{{QMessageBox::Yes, MessageAnswer::Yes}, {QMessageBox::No, MessageAnswer::No}},
              MessageAnswer::No};
    case MessageButtons::Ok:
      break;
  }
  return {{{QMessageBox::Ok, MessageAnswer::Ok}}, MessageAnswer::Ok};
}

}  // namespace

MessageAnswer showMessageBox(QWidget* owner, const MessageBoxRequest& request, const QString& programTitle) {
  const QString title = request.caption.empty() ? programTitle : QString::fromStdString(request.caption);
  // The box starts without buttons, because the loop needs the pointer of each one it adds.
  QMessageBox box(iconOf(request.icon), title, QString::fromStdString(request.text), QMessageBox::NoButton,
                  owner);
  // Otherwise Qt would guess the format, and text that looks like HTML would lose its tags.
  box.setTextFormat(Qt::PlainText);
  const ButtonSet set = buttonSetOf(request.buttons);
  std::map<QAbstractButton*, MessageAnswer> answers;
  for (const auto& [standard, answer] : set.buttons) {
    QPushButton* button = box.addButton(standard);
    answers[button] = answer;
    // A default answer outside the set marks no button, which leaves the choice to Qt.
    if (answer == request.defaultButton) box.setDefaultButton(button);
    if (answer == set.escapeAnswer) box.setEscapeButton(button);
  }
  box.exec();
  const auto clicked = answers.find(box.clickedButton());
  // clickedButton may be null or unknown to the map; the escape answer then stands in.
  return clicked == answers.end() ? set.escapeAnswer : clicked->second;
}

}  // namespace platform
