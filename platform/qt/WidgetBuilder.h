#pragma once

#include <QWidget>

#include "platform/window/ControlSpec.h"

namespace platform {

// Makes the widget of one design row, placed in pixels (twips / 15) inside its container, with the
// design's text, tooltip and style. The widget's object name is the control's name.
class WidgetBuilder {
 public:
  explicit WidgetBuilder(QFont baseFont);

  // The top-level window: fixed size, a title and system menu, minimise and close but no maximise button.
  QWidget* makeWindow(const ControlSpec& spec) const;
  // A control owned by `parent` through Qt's parent model.
  QWidget* makeControl(const ControlSpec& spec, QWidget& parent) const;

  static QRect toPixels(const TwipsRect& place);

 private:
  QWidget* makeWidget(const ControlSpec& spec, QWidget& parent) const;
  QFont fontFor(const ControlStyle& style) const;

  QFont m_baseFont;
};

}  // namespace platform
