/*
 * Paints the bar itself only when its minimum and maximum are equal.
 */
#include "platform/qt/ProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

namespace platform {

void ProgressBar::paintEvent(QPaintEvent* event) {
  if (minimum() < maximum()) {
    QProgressBar::paintEvent(event);
    return;
  }
  QStyleOptionProgressBar option;
  initStyleOption(&option);
  // Changes only the painted options: 0 of 1 draws no filled part.
  option.minimum = 0;
  option.maximum = 1;
  option.progress = 0;
  QStylePainter painter(this);
  painter.drawControl(QStyle::CE_ProgressBar, option);
}

}  // namespace platform
