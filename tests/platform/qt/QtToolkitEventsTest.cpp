#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/MainWindowDesign.h"
#include "platform/qt/QtToolkit.h"
#include "tests/common/RecordingHandlers.h"

namespace platform {
namespace {

using testing::RecordingHandlers;

// A click with the mouse: a check box or option button takes its new value, then clicked fires.
void userClicks(QtToolkit& toolkit, const std::string& control) {
  static_cast<QAbstractButton&>(toolkit.widget(control)).click();
}

class QtToolkitEvents : public ::testing::Test {
 protected:
  void SetUp() override { toolkit.attach(handlers); }

  // A key press as the keyboard delivers it, through the box's event filters.
  bool press(const std::string& control, int key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&toolkit.widget(control), &event);
    return event.isAccepted();
  }

  bool drag(const std::string& control, const QMimeData& mime) {
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&toolkit.widget(control), &event);
    return event.isAccepted();
  }

  void drop(const std::string& control, const QMimeData& mime) {
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&toolkit.widget(control), &event);
  }

  QtToolkit toolkit{mainWindowDesign()};
  RecordingHandlers handlers;
};

TEST_F(QtToolkitEvents, ClicksReachTheHandlerAfterACheckBoxHasToggled) {
  std::vector<std::int32_t> valueAtClick;
  handlers.clickHook = [&](const std::string& control) {
    if (control == "chkForm") valueAtClick.push_back(toolkit.value("chkForm"));
  };
  toolkit.setValue("chkForm", 0);
  userClicks(toolkit, "chkForm");
  userClicks(toolkit, "cmdStart");
  userClicks(toolkit, "chkForm");
  EXPECT_EQ(handlers.clicks, (std::vector<std::string>{"chkForm", "cmdStart", "chkForm"}));
  EXPECT_EQ(valueAtClick, (std::vector<std::int32_t>{1, 0}));
}

TEST_F(QtToolkitEvents, ValuesSetFromCodeRaiseNoHandler) {
  toolkit.setValue("chkForm", 1);
  toolkit.setValue("optCpyCust(1)", 1);
  toolkit.setText("frmPath", "/daten/");
  EXPECT_TRUE(handlers.clicks.empty());
  EXPECT_TRUE(handlers.keyPresses.empty());
}

TEST_F(QtToolkitEvents, KeyPressesReachTheHandlerBeforeTheKeyTakesEffect) {
  std::string textAtKey;
  handlers.keyHook = [&](const std::string& control, std::int32_t&) { textAtKey = toolkit.text(control); };
  press("frmPath", Qt::Key_A, "a");
  EXPECT_EQ(textAtKey, "");
  EXPECT_EQ(toolkit.text("frmPath"), "a");
  press("frmPath", Qt::Key_Return, "\r");
  press("frmNormal", Qt::Key_Left, "");  // no character: no key press event of the window
  ASSERT_EQ(handlers.keyPresses.size(), 2U);
  EXPECT_EQ(handlers.keyPresses[0].control, "frmPath");
  EXPECT_EQ(handlers.keyPresses[0].keyAscii, 'a');
  EXPECT_EQ(handlers.keyPresses[1].keyAscii, 13);
}

TEST_F(QtToolkitEvents, EnterGivesThirteenWhateverTheKeyboardSends) {
  press("frmPath", Qt::Key_Enter, "");
  ASSERT_EQ(handlers.keyPresses.size(), 1U);
  EXPECT_EQ(handlers.keyPresses[0].keyAscii, 13);
}

TEST_F(QtToolkitEvents, HandlerMayReplaceTheTextSwallowOrChangeTheKey) {
  handlers.keyHook = [&](const std::string& control, std::int32_t& keyAscii) {
    if (keyAscii == 'x') keyAscii = 0;
    if (keyAscii == 'a') keyAscii = 'B';
    if (keyAscii == '\\') toolkit.setText(control, "neu");
  };
  toolkit.setText("frmNormal", "Plan");
  EXPECT_TRUE(press("frmNormal", Qt::Key_X, "x"));
  EXPECT_EQ(toolkit.text("frmNormal"), "Plan");
  press("frmNormal", Qt::Key_A, "a");
  EXPECT_EQ(toolkit.text("frmNormal"), "PlanB");
  press("frmNormal", Qt::Key_Backslash, "\\");
  EXPECT_EQ(toolkit.text("frmNormal"), "neu\\");
  EXPECT_EQ(handlers.keyPresses.size(), 3U);  // the replacement key is not reported again
}

TEST_F(QtToolkitEvents, DroppedFilesReachTheHandlerAsLocalPaths) {
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/vorlagen/Firma Neu.dft"), QUrl("https://example.org/x.dft"),
                 QUrl::fromLocalFile("/vorlagen/Zwei.dft")});
  EXPECT_TRUE(drag("frmNormal", files));
  drop("frmNormal", files);
  ASSERT_EQ(handlers.drops.size(), 1U);
  EXPECT_EQ(handlers.drops[0].control, "frmNormal");
  EXPECT_EQ(handlers.drops[0].paths,
            (std::vector<std::string>{"/vorlagen/Firma Neu.dft", "/vorlagen/Zwei.dft"}));
}

TEST_F(QtToolkitEvents, DropsWithoutFilesAreIgnored) {
  toolkit.setText("frmPath", "/daten/");
  QMimeData text;
  text.setText("nur Text");
  QMimeData remote;
  remote.setUrls({QUrl("https://example.org/x.dft")});
  for (const QMimeData* mime : {&text, &remote}) {
    EXPECT_FALSE(drag("frmPath", *mime));
    drop("frmPath", *mime);
  }
  EXPECT_TRUE(handlers.drops.empty());
  EXPECT_EQ(toolkit.text("frmPath"), "/daten/");
}

TEST_F(QtToolkitEvents, CloseFromCodeOrTitleBarRaisesOnCloseOnce) {
  toolkit.widget("frmVorlagenAuswahl").show();
  QCloseEvent titleBar;
  QApplication::sendEvent(&toolkit.widget("frmVorlagenAuswahl"), &titleBar);
  toolkit.close();
  EXPECT_EQ(handlers.closes, 1);
  EXPECT_FALSE(toolkit.widget("frmVorlagenAuswahl").isVisible());
}

TEST_F(QtToolkitEvents, TitleBarCloseDuringAHandlerLeavesTheWindowOpenUntilItClosesItself) {
  QWidget& window = toolkit.widget("frmVorlagenAuswahl");
  window.show();
  handlers.clickHook = [&](const std::string&) {
    QCloseEvent titleBar;  // arrives while the run lets pending events through
    QApplication::sendEvent(&window, &titleBar);
    EXPECT_EQ(handlers.closes, 1);
    EXPECT_TRUE(window.isVisible());
  };
  userClicks(toolkit, "cmdAuto");
  EXPECT_TRUE(window.isVisible());
  toolkit.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(handlers.closes, 2);  // the noted close, then the window's own
}

TEST(QtToolkitRun, ShowsLoadsAndRunsUntilTheWindowCloses) {
  QtToolkit toolkit{mainWindowDesign()};
  RecordingHandlers handlers;
  bool shownAtLoad = false;
  handlers.loadHook = [&] {
    shownAtLoad = toolkit.visible("frmVorlagenAuswahl");
    QTimer::singleShot(0, [&] { userClicks(toolkit, "cmdCancel"); });
  };
  handlers.clickHook = [&](const std::string& control) {
    if (control == "cmdCancel") toolkit.close();
  };
  QTimer guard;  // ends a hung loop instead of hanging the test
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(3); });
  guard.start(60000);
  EXPECT_EQ(toolkit.run(handlers), 0);
  EXPECT_TRUE(shownAtLoad);
  EXPECT_EQ(handlers.loads, 1);
  EXPECT_EQ(handlers.closes, 1);
}

TEST(QtToolkitRun, ALoadThatClosesTheWindowEndsWithoutAnEventLoop) {
  QtToolkit toolkit{mainWindowDesign()};
  RecordingHandlers handlers;
  handlers.loadHook = [&] { toolkit.close(); };
  EXPECT_EQ(toolkit.run(handlers), 0);
  EXPECT_EQ(handlers.closes, 1);
}

TEST(QtToolkitRun, AFailingHandlerDoesNotTearDownTheWindow) {
  QtToolkit toolkit{mainWindowDesign()};
  RecordingHandlers handlers;
  handlers.clickHook = [](const std::string&) { throw std::runtime_error("kaputt"); };
  toolkit.attach(handlers);
  userClicks(toolkit, "cmdLog");
  EXPECT_EQ(handlers.clicks.size(), 1U);
}

}  // namespace
}  // namespace platform
