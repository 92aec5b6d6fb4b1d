#include "platform/qt/QtToolkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <stdexcept>

#include "platform/qt/EventRouter.h"
#include "platform/qt/MessageBoxPresenter.h"
#include "platform/qt/WidgetBuilder.h"

namespace platform {

namespace {

const QString programTitle = QStringLiteral("Sorvane");

// ShellExecute's status convention: above 32 success; 2 file not found; 31 no associated program.
constexpr std::int32_t openSucceeded = 42;
constexpr std::int32_t openFileNotFound = 2;
constexpr std::int32_t openNoAssociation = 31;

QFont baseFont() {
  QFont font = QApplication::font();
  font.setPointSizeF(8.0);
  return font;
}

// A widget of none of these kinds, such as a progress bar, is left alone without an error, and
// widgetText answers empty for it.
void setWidgetText(QWidget& widget, const QString& text) {
  if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
    box->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
    label->setText(text);
  } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
    frame->setTitle(text);
  } else if (widget.isWindow()) {
    widget.setWindowTitle(text);
  }
}

QString widgetText(const QWidget& widget) {
  if (auto* box = qobject_cast<const QLineEdit*>(&widget)) return box->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (auto* frame = qobject_cast<const QGroupBox*>(&widget)) return frame->title();
  if (widget.isWindow()) return widget.windowTitle();
  return {};
}

// For a check box 0 is unchecked, 2 is partially checked and any other value is checked; for other
// buttons any value but 0 checks. The click handler stays silent, since Qt emits clicked only for
// a user's click or a click() call.
void setButtonValue(QAbstractButton& button, std::int32_t value) {
  if (auto* box = qobject_cast<QCheckBox*>(&button)) {
    box->setCheckState(value == 0 ? Qt::Unchecked : value == 2 ? Qt::PartiallyChecked : Qt::Checked);
    return;
  }
  if (value != 0) {
    button.setChecked(true);
    return;
  }
  // An exclusive option button cannot be cleared directly; its group may be left with none selected.
  const bool exclusive = button.autoExclusive();
  // Qt refuses to uncheck the selected button of an exclusive group, so exclusivity is lifted for
  // this one step and then put back as it was.
  button.setAutoExclusive(false);
  button.setChecked(false);
  button.setAutoExclusive(exclusive);
}

// The inverse of setButtonValue: 0, 1 or 2 for a check box, 0 or 1 for other buttons.
std::int32_t buttonValue(const QAbstractButton& button) {
  if (auto* box = qobject_cast<const QCheckBox*>(&button)) {
    return box->checkState() == Qt::Unchecked ? 0 : box->checkState() == Qt::PartiallyChecked ? 2 : 1;
  }
  return button.isChecked() ? 1 : 0;
}

}  // namespace

// Needs a running QApplication, as any widget does. The window must be the first row, because each
// later row looks up its parent by name.
QtToolkit::QtToolkit(const std::vector<ControlSpec>& design) {
  if (design.empty() || design.front().kind != ControlKind::Window) {
    throw std::invalid_argument("a window design begins with the window");
  }
  const WidgetBuilder builder(baseFont());
  m_window.reset(builder.makeWindow(design.front()));
  m_windowName = design.front().name;
  // The window is listed under its own name too, so controls can name it as their parent and
  // callers can set its text or visibility like a control's.
  m_controls[m_windowName] = m_window.get();
  // The router is a child of the window and is deleted with it; the pointer kept here does not own
  // it.
  m_router = new EventRouter(m_window.get());
  m_window->installEventFilter(m_router);
  // Rows are taken in order: one that names a parent not yet built makes widget throw
  // out_of_range.
  for (auto row = design.begin() + 1; row != design.end(); ++row)
    addControl(builder, *row);
}

QtToolkit::~QtToolkit() = default;

void QtToolkit::addControl(const WidgetBuilder& builder, const ControlSpec& spec) {
  QWidget& control = *builder.makeControl(spec, widget(spec.parent));
  // A name used twice leads to the later control.
  m_controls[spec.name] = &control;
  // The connection copies the name, as the design may be gone by the time of a click. With the
  // router as context, Qt drops the connection when the router is destroyed.
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    // clicked comes after a check box or option button has taken its new value.
    QObject::connect(button, &QAbstractButton::clicked, m_router,
                     [router = m_router, name = spec.name] { router->click(name); });
  } else if (qobject_cast<QLineEdit*>(&control) != nullptr) {
    // Only text boxes get the filter here, so the router's key and drop handling does not see
    // events of other controls.
    control.installEventFilter(m_router);
  }
}

QWidget& QtToolkit::widget(const std::string& control) const {
  const auto found = m_controls.find(control);
  if (found == m_controls.end()) throw std::out_of_range("the window has no control named " + control);
  return *found->second;
}

// A checked cast: the progress methods use it so that a wrong name fails loudly rather than doing
// nothing.
template <class Widget>
Widget& QtToolkit::controlAs(const std::string& control) const {
  auto* typed = qobject_cast<Widget*>(&widget(control));
  if (typed == nullptr) throw std::invalid_argument("control " + control + " is not of the kind asked for");
  return *typed;
}

void QtToolkit::setText(const std::string& control, const std::string& text) {
  setWidgetText(widget(control), QString::fromStdString(text));
}

std::string QtToolkit::text(const std::string& control) {
  return widgetText(widget(control)).toStdString();
}

void QtToolkit::setValue(const std::string& control, std::int32_t value) {
  // A progress bar is no button, so it is tried first; whatever is neither throws
  // invalid_argument.
  if (auto* bar = qobject_cast<QProgressBar*>(&widget(control))) {
    bar->setValue(value);
    return;
  }
  setButtonValue(controlAs<QAbstractButton>(control), value);
}

std::int32_t QtToolkit::value(const std::string& control) {
  if (auto* bar = qobject_cast<QProgressBar*>(&widget(control))) return bar->value();
  return buttonValue(controlAs<QAbstractButton>(control));
}

void QtToolkit::setEnabled(const std::string& control, bool enabled) {
  widget(control).setEnabled(enabled);
}

bool QtToolkit::enabled(const std::string& control) {
  return widget(control).isEnabled();
}

// Visibility is the control's own flag, as set from code: a control of a hidden window stays "visible".
void QtToolkit::setVisible(const std::string& control, bool visible) {
  QWidget& target = widget(control);
  if (&target == m_window.get()) {
    target.setVisible(visible);
  } else {
    target.setHidden(!visible);
  }
}

bool QtToolkit::visible(const std::string& control) {
  QWidget& target = widget(control);
  // isVisible would answer false for each control while the window is hidden; isHidden tells the
  // control's own state.
  return &target == m_window.get() ? target.isVisible() : !target.isHidden();
}

void QtToolkit::setToolTip(const std::string& control, const std::string& text) {
  widget(control).setToolTip(QString::fromStdString(text));
}

void QtToolkit::setFocus(const std::string& control) {
  widget(control).setFocus(Qt::OtherFocusReason);
}

// QProgressBar keeps its range in order: a minimum of 20 over a maximum of 10 raises the maximum
// to 20 as well.
void QtToolkit::setProgressMinimum(const std::string& control, std::int32_t value) {
  controlAs<QProgressBar>(control).setMinimum(value);
}

// A maximum below the minimum pulls the minimum down with it.
void QtToolkit::setProgressMaximum(const std::string& control, std::int32_t value) {
  controlAs<QProgressBar>(control).setMaximum(value);
}

// Qt ignores a value outside a range other than 0 to 0, so set the range first: with 0 to 10, a
// value of 12 leaves the bar as it was.
void QtToolkit::setProgressValue(const std::string& control, std::int32_t value) {
  controlAs<QProgressBar>(control).setValue(value);
}

std::int32_t QtToolkit::progressMinimum(const std::string& control) {
  return controlAs<QProgressBar>(control).minimum();
}

std::int32_t QtToolkit::progressMaximum(const std::string& control) {
  return controlAs<QProgressBar>(control).maximum();
}

// After a range change that shuts out the old value, Qt resets the bar and this answers one below
// the minimum, -1 for a range from 0.
std::int32_t QtToolkit::progressValue(const std::string& control) {
  return controlAs<QProgressBar>(control).value();
}

MessageAnswer QtToolkit::showMessage(const MessageBoxRequest& request) {
  return showMessageBox(m_window.get(), request, programTitle);
}

bool QtToolkit::setStayOnTop(bool topmost, bool activate) {
  // Has to be read before the flag changes, since that change hides the window.
  const bool shown = m_window->isVisible();
  m_window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  // Changing a window flag hides a shown window; it comes back in place.
  if (shown) m_window->show();
  // A window that was hidden only takes the flag; it is neither shown nor activated.
  if (shown && activate) {
    m_window->raise();
    m_window->activateWindow();
  }
  // Compares the flag as Qt holds it, which does not tell whether the window manager honours it.
  return m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost;
}

std::int32_t QtToolkit::openWithAssociatedProgram(const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  // A relative path is resolved against the current folder, here and for the absolute path below.
  if (!file.exists()) return openFileNotFound;
  // An argument vector, never a shell; the absolute path cannot be taken for an option.
  const bool started = QProcess::startDetached(QStringLiteral("xdg-open"), {file.absoluteFilePath()});
  // Success means that xdg-open was started; a failure it meets later is not seen here.
  return started ? openSucceeded : openNoAssociation;
}

// Going through the router marks the close as coming from code, so its event filter lets it pass
// even while a handler is under way.
void QtToolkit::close() {
  m_router->closeWindow(*m_window);
}

// Called from within a handler, this can deliver further events to the handlers before the first
// has returned, so they must bear being re-entered.
void QtToolkit::runPendingEvents() {
  QCoreApplication::processEvents();
}

void QtToolkit::attach(WindowHandlers& handlers) {
  m_router->attach(handlers);
}

// The order matters: the router drops events while no handlers are attached, and the load handler
// runs with the window already shown.
int QtToolkit::run(WindowHandlers& handlers) {
  attach(handlers);
  m_window->show();
  m_router->load();
  // A load that closed the window ends the program without an event loop.
  if (m_router->closeReported()) return 0;
  return QApplication::exec();
}

}  // namespace platform
