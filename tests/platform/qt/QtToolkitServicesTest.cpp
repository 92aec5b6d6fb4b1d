#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "app/MainWindowDesign.h"
#include "platform/qt/QtToolkit.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// What a message box looked like when it came up, and how the test answered it.
struct SeenBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QString title;
  QString text;
};

enum class Reply { DefaultButton, TitleBarClose, No };

struct BoxCase {
  const char* name;
  MessageBoxRequest request;
  Reply reply;
  QMessageBox::Icon icon;
  QMessageBox::StandardButton defaultButton;
  MessageAnswer answer;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

class QtToolkitMessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtToolkitMessageBox, CarriesIconAndDefaultButtonAndGivesTheAnswer) {
  const BoxCase& c = GetParam();
  QtToolkit toolkit{mainWindowDesign()};
  std::optional<SeenBox> seen;
  QTimer poll;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      if (waited.elapsed() > 30000) QApplication::exit(1);
      return;
    }
    poll.stop();
    seen = SeenBox{box->icon(), box->standardButton(box->defaultButton()), box->windowTitle(), box->text()};
    if (c.reply == Reply::DefaultButton) box->defaultButton()->click();
    if (c.reply == Reply::TitleBarClose) box->close();
    if (c.reply == Reply::No) box->button(QMessageBox::No)->click();
  });
  poll.start(10);
  const MessageAnswer answer = toolkit.showMessage(c.request);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->icon, c.icon);
  EXPECT_EQ(seen->defaultButton, c.defaultButton);
  EXPECT_EQ(seen->text.toStdString(), c.request.text);
  EXPECT_EQ(seen->title.toStdString(), c.request.caption.empty() ? "Sorvane" : c.request.caption);
  EXPECT_EQ(answer, c.answer);
}

MessageBoxRequest request(MessageIcon icon, MessageButtons buttons, MessageAnswer defaultButton,
                          std::string caption = "") {
  return {"Zeile eins\r\nZeile zwei", icon, buttons, defaultButton, std::move(caption)};
}

using I = MessageIcon;
using B = MessageButtons;
using A = MessageAnswer;
INSTANTIATE_TEST_SUITE_P(
    Cases, QtToolkitMessageBox,
    ::testing::Values(BoxCase{"Information", request(I::Information, B::Ok, A::Ok), Reply::DefaultButton,
                              QMessageBox::Information, QMessageBox::Ok, A::Ok},
                      BoxCase{"WarnBeforeRunCancelDefault", request(I::Exclamation, B::OkCancel, A::Cancel),
                              Reply::DefaultButton, QMessageBox::Warning, QMessageBox::Cancel, A::Cancel},
                      BoxCase{"WarnBeforeBatchOkDefault", request(I::Exclamation, B::OkCancel, A::Ok),
                              Reply::DefaultButton, QMessageBox::Warning, QMessageBox::Ok, A::Ok},
                      BoxCase{"ClosedOkCancelIsCancel", request(I::Exclamation, B::OkCancel, A::Ok),
                              Reply::TitleBarClose, QMessageBox::Warning, QMessageBox::Ok, A::Cancel},
                      BoxCase{"StopWithOwnCaption", request(I::Stop, B::Ok, A::Ok, "Fehler"),
                              Reply::TitleBarClose, QMessageBox::Critical, QMessageBox::Ok, A::Ok},
                      BoxCase{"YesNoWithoutIcon", request(I::None, B::YesNo, A::Yes), Reply::DefaultButton,
                              QMessageBox::NoIcon, QMessageBox::Yes, A::Yes},
                      BoxCase{"YesNoAnsweredNo", request(I::None, B::YesNo, A::Yes), Reply::No,
                              QMessageBox::NoIcon, QMessageBox::Yes, A::No},
                      BoxCase{"ClosedYesNoIsNo", request(I::None, B::YesNo, A::Yes), Reply::TitleBarClose,
                              QMessageBox::NoIcon, QMessageBox::Yes, A::No}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(QtToolkitStayOnTop, AsksTheWindowManagerToKeepTheWindowOnTop) {
  QtToolkit toolkit{mainWindowDesign()};
  QWidget& window = toolkit.widget("frmVorlagenAuswahl");
  window.show();
  EXPECT_TRUE(toolkit.setStayOnTop(true, true));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(toolkit.setStayOnTop(false, false));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// A temporary folder for the test and a PATH that holds only it.
class QtToolkitOpen : public ::testing::Test {
 protected:
  void writeFakeOpener() {
    const fs::path opener = folder / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (folder / "opened.tmp").string()
                          << "\"\n/bin/mv \"" << (folder / "opened.tmp").string() << "\" \""
                          << (folder / "opened").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
  }

  sorvane_tests::TempFolder temp{"sorvane-qt-open"};
  const fs::path folder = temp.path();
  sorvane_tests::ScopedEnvironment path{"PATH", temp.path()};
  QtToolkit toolkit{mainWindowDesign()};
};

TEST_F(QtToolkitOpen, MissingFileGivesTwo) {
  EXPECT_EQ(toolkit.openWithAssociatedProgram((folder / "fehlt.log").string()), 2);
}

TEST_F(QtToolkitOpen, NoProgramToStartGivesThirtyOne) {
  std::ofstream(folder / "Sorvane.log") << "x";
  EXPECT_EQ(toolkit.openWithAssociatedProgram((folder / "Sorvane.log").string()), 31);
}

TEST_F(QtToolkitOpen, HandsThePathToXdgOpenAsOneArgument) {
  writeFakeOpener();
  const fs::path log = folder / "Sorvane; rm -rf $HOME.log";
  std::ofstream(log) << "x";
  EXPECT_EQ(toolkit.openWithAssociatedProgram(log.string()), 42);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(folder / "opened") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream opened(folder / "opened");
  std::string argument;
  std::getline(opened, argument);
  EXPECT_EQ(argument, log.string());
}

}  // namespace
}  // namespace platform
