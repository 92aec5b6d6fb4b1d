/*
 * Turns rows of the design table into Qt widgets. makeControl lets makeWidget choose the widget
 * class for the row's kind, then applies what the kinds share: object name, font, palette,
 * geometry and tooltip. makeWindow builds the top-level window on its own path, from the same base
 * font and the same twips conversion. A container has to exist before its controls, because each
 * control is constructed as its child.
 */
#include "platform/qt/WidgetBuilder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/ProgressBar.h"

namespace platform {

namespace {

// Adding half a pixel before the integer division rounds lengths of zero or more to the nearest
// pixel: at 15 twips per pixel, 22 gives 29 / 15 = 1 and 23 gives 30 / 15 = 2.
int twipsToPixels(int twips) {
  return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

Qt::Alignment alignmentOf(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Centre:
      return Qt::AlignHCenter | Qt::AlignTop;
    case TextAlignment::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case TextAlignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

QLabel* makeLabel(const ControlSpec& spec, QWidget& parent) {
  auto* label = new QLabel(QString::fromStdString(spec.text), &parent);
  label->setAlignment(alignmentOf(spec.style.alignment));
  label->setWordWrap(spec.style.wordWrap);
  // A QLabel guesses its text format by default; plain text keeps a caption with angle brackets
  // from being drawn as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QProgressBar* makeProgressBar(QWidget& parent) {
  auto* bar = new ProgressBar(&parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

}  // namespace

WidgetBuilder::WidgetBuilder(QFont baseFont) : m_baseFont(std::move(baseFont)) {}

QRect WidgetBuilder::toPixels(const TwipsRect& place) {
  return {twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
          twipsToPixels(place.height)};
}

QWidget* WidgetBuilder::makeWindow(const ControlSpec& spec) const {
  // CustomizeWindowHint switches off the default title bar hints, so just the ones listed here
  // apply. The window has no parent, so the caller owns it.
  auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                          Qt::WindowCloseButtonHint);
  window->setObjectName(QString::fromStdString(spec.name));
  window->setWindowTitle(QString::fromStdString(spec.text));
  window->setFont(m_baseFont);
  const QRect place = toPixels(spec.place);
  // Only the size is used; the row's left and top do not position the window.
  window->setFixedSize(place.size());
  return window;
}

QWidget* WidgetBuilder::makeControl(const ControlSpec& spec, QWidget& parent) const {
  QWidget* widget = makeWidget(spec, parent);
  widget->setObjectName(QString::fromStdString(spec.name));
  widget->setFont(fontFor(spec.style));
  // Controls of a frame keep the window's colours, not the frame's caption colour.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, spec.style.blueCaption
                                             ? QColor(Qt::blue)
                                             : parent.window()->palette().color(QPalette::WindowText));
  widget->setPalette(palette);
  widget->setGeometry(toPixels(spec.place));
  if (!spec.toolTip.empty()) widget->setToolTip(QString::fromStdString(spec.toolTip));
  return widget;
}

QWidget* WidgetBuilder::makeWidget(const ControlSpec& spec, QWidget& parent) const {
  const QString text = QString::fromStdString(spec.text);
  switch (spec.kind) {
    case ControlKind::Label:
      return makeLabel(spec, parent);
    case ControlKind::TextBox: {
      auto* box = new QLineEdit(text, &parent);
      // A QLineEdit accepts drops by default, so boxes that take no files must refuse them
      // explicitly.
      box->setAcceptDrops(spec.style.acceptsFiles);
      return box;
    }
    case ControlKind::Frame:
      return new QGroupBox(text, &parent);
    case ControlKind::CheckBox:
      return new QCheckBox(text, &parent);
    case ControlKind::OptionButton:
      // Option buttons of one container form one group (auto-exclusive siblings).
      return new QRadioButton(text, &parent);
    case ControlKind::Button:
      return new QPushButton(text, &parent);
    case ControlKind::ProgressBar:
      return makeProgressBar(parent);
    case ControlKind::Window:
      break;
  }
  // Reached by a Window row used as a control: it becomes a plain widget, so makeControl has an
  // object to style.
  return new QWidget(&parent);
}

QFont WidgetBuilder::fontFor(const ControlStyle& style) const {
  QFont font = m_baseFont;
  if (style.heading) {
    font.setFamily(QStringLiteral("Verdana"));
    font.setPointSizeF(9.75);
  }
  // A heading is bold even when the style's own bold flag is off.
  font.setBold(style.bold || style.heading);
  return font;
}

}  // namespace platform
