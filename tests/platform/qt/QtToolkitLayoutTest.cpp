#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "app/MainWindowDesign.h"
#include "platform/qt/QtToolkit.h"
#include "tests/common/ToolkitChecks.h"

namespace platform {
namespace {

TEST(QtToolkitLayout, EveryControlSitsAtItsTwipsPlaceInItsContainer) {
  QtToolkit toolkit{mainWindowDesign()};
  const std::vector<ControlSpec> design = mainWindowDesign();
  for (auto row = design.begin() + 1; row != design.end(); ++row) {
    SCOPED_TRACE(row->name);
    const QWidget& control = toolkit.widget(row->name);
    EXPECT_EQ(control.parentWidget(), &toolkit.widget(row->parent));
    const QRect expected(row->place.left / 15, row->place.top / 15, row->place.width / 15,
                         row->place.height / 15);
    EXPECT_EQ(control.geometry(), expected);
  }
}

TEST(QtToolkitLayout, PixelPlacesOfTheWindowAndSampleControls) {
  QtToolkit toolkit{mainWindowDesign()};
  const QWidget& window = toolkit.widget("frmVorlagenAuswahl");
  EXPECT_EQ(window.minimumSize(), QSize(419, 363));
  EXPECT_EQ(window.maximumSize(), QSize(419, 363));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(toolkit.widget("frmPath").geometry(), QRect(16, 48, 393, 19));
  EXPECT_EQ(toolkit.widget("cmdStart").geometry(), QRect(328, 320, 73, 33));
  // Inside Frame1, relative to it.
  EXPECT_EQ(toolkit.widget("chkForm").geometry(), QRect(8, 16, 369, 25));
  EXPECT_EQ(toolkit.widget("optCpyCust(1)").geometry(), QRect(24, 72, 265, 17));
  EXPECT_EQ(toolkit.widget("optCpyCust(1)").mapTo(&window, QPoint(0, 0)), QPoint(40, 184));
}

TEST(QtToolkitLayout, DesignTextsAndStyles) {
  QtToolkit toolkit{mainWindowDesign()};
  EXPECT_EQ(toolkit.text("frmVorlagenAuswahl"), "Auswahl der neuen Vorlage ");
  EXPECT_EQ(toolkit.text("frmNormal"), "Normal.dft");
  EXPECT_EQ(toolkit.text("Frame1"), "Options");
  EXPECT_EQ(toolkit.widget("chkForm").toolTip().toStdString(),
            "Setzen wenn Austausch gemäß Formnummer erfolgen soll");

  const QFont heading = toolkit.widget("frmHead").font();
  EXPECT_EQ(heading.family(), "Verdana");
  EXPECT_DOUBLE_EQ(heading.pointSizeF(), 9.75);
  EXPECT_TRUE(heading.bold());
  EXPECT_TRUE(static_cast<QLabel&>(toolkit.widget("frmHead")).alignment().testFlag(Qt::AlignHCenter));
  EXPECT_TRUE(static_cast<QLabel&>(toolkit.widget("maxSheet")).alignment().testFlag(Qt::AlignRight));
  EXPECT_TRUE(static_cast<QLabel&>(toolkit.widget("frmErr")).wordWrap());
  EXPECT_TRUE(toolkit.widget("Label1").font().bold());
  EXPECT_FALSE(toolkit.widget("lblProc").font().bold());

  const QWidget& frame = toolkit.widget("Frame1");
  EXPECT_TRUE(frame.font().bold());
  EXPECT_EQ(frame.palette().color(QPalette::WindowText), QColor(Qt::blue));
  // The options inside keep the window's plain look.
  EXPECT_FALSE(toolkit.widget("chkForm").font().bold());
  EXPECT_NE(toolkit.widget("chkForm").palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST(QtToolkitLayout, DesignMustBeginWithTheWindow) {
  EXPECT_THROW(QtToolkit({{"lbl", ControlKind::Label, "", {}, "", "", {}}}), std::invalid_argument);
}

TEST(QtToolkitLayout, UnknownControlNamesAndWrongKindsAreRefused) {
  QtToolkit toolkit{mainWindowDesign()};
  sorvane_tests::expectUnknownNamesAndWrongKindsRefused(toolkit);
}

TEST(QtToolkitLayout, ControlStateRoundTrips) {
  QtToolkit toolkit{mainWindowDesign()};
  sorvane_tests::expectControlStateRoundTrips(toolkit);
  toolkit.setText("frmErr", "Fehler");
  toolkit.setText("frmVorlagenAuswahl", "Sorvane  1.0.0");
  EXPECT_EQ(toolkit.text("frmErr"), "Fehler");
  EXPECT_EQ(toolkit.widget("frmVorlagenAuswahl").windowTitle(), "Sorvane  1.0.0");

  toolkit.setToolTip("frmPath", "Ordner");
  EXPECT_EQ(toolkit.widget("frmPath").toolTip(), "Ordner");

  toolkit.setFocus("frmNormal");
  EXPECT_EQ(toolkit.widget("frmVorlagenAuswahl").focusWidget(), &toolkit.widget("frmNormal"));
}

// A run over a draft without background sheets sets the range 0 to 0: the bar is empty, not busy.
TEST(QtToolkitLayout, AnEmptyProgressRangeShowsAnEmptyBar) {
  QtToolkit toolkit{mainWindowDesign()};
  const auto picture = [&] { return toolkit.widget("PBar1").grab().toImage(); };
  toolkit.setProgressMinimum("PBar1", 0);
  toolkit.setProgressMaximum("PBar1", 1);
  toolkit.setProgressValue("PBar1", 0);
  const QImage empty = picture();
  toolkit.setProgressMaximum("PBar1", 2);
  toolkit.setProgressValue("PBar1", 1);
  ASSERT_NE(picture(), empty) << "the picture shows progress";

  toolkit.setProgressMaximum("PBar1", 0);
  toolkit.setProgressValue("PBar1", 0);
  EXPECT_EQ(toolkit.progressMaximum("PBar1"), 0);
  EXPECT_EQ(picture(), empty);
}

TEST(QtToolkitLayout, OptionButtonsFormOneGroupAndCheckBoxesHoldTheirValue) {
  QtToolkit toolkit{mainWindowDesign()};
  sorvane_tests::expectOptionButtonsFormOneGroup(toolkit);

  toolkit.setValue("chkForm", 1);
  EXPECT_EQ(toolkit.value("chkForm"), 1);
  EXPECT_EQ(toolkit.value("chkCpyCust"), 0);  // check boxes are independent
  toolkit.setValue("chkForm", 0);
  EXPECT_EQ(toolkit.value("chkForm"), 0);
}

}  // namespace
}  // namespace platform
