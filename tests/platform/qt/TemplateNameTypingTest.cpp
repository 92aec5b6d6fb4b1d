#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <string>

#include "app/MainWindowDesign.h"
#include "app/frmVorlagenAuswahl.h"
#include "platform/qt/QtToolkit.h"
#include "platform/testing/TestPlatform.h"

namespace {

// The window's key rule for the template-name box on the real line edit: what the user types lands where
// the caret and the selection say.
class TemplateNameTyping : public ::testing::Test {
 protected:
  TemplateNameTyping() {
    platform::Services services = test.services;
    services.window = toolkit;
    form =
        std::make_unique<frmVorlagenAuswahl>(services, nullptr, WindowEnvironment{"/nowhere", "", 1, 0, 0});
    toolkit->attach(*form);
  }

  QLineEdit& box() { return static_cast<QLineEdit&>(toolkit->widget("frmNormal")); }

  void type(const std::string& characters) {
    for (const char character : characters) {
      const QString text(QChar::fromLatin1(character));
      QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, text);
      QApplication::sendEvent(&box(), &event);
    }
  }

  platform::testing::TestPlatform test;
  std::shared_ptr<platform::QtToolkit> toolkit = std::make_shared<platform::QtToolkit>(mainWindowDesign());
  std::unique_ptr<frmVorlagenAuswahl> form;
};

TEST_F(TemplateNameTyping, KeysReplaceTheSelectionAndGoInAtTheCaret) {
  const struct {
    const char* text;
    int selectionStart;
    int selectionLength;  // 0: the caret at selectionStart
    const char* typed;
    const char* expected;
  } cases[] = {
      {"Normal.dft", 0, 10, "Firma.dft", "Firma.dft"},
      {"Normal.dft", 0, 6, "Firma", "Firma.dft"},
      {"Normal.dft", 6, 0, "2", "Normal2.dft"},
      {"Normal.dft", 0, 0, "A", "ANormal.dft"},
      // The rule itself still holds: a folder typed before the name goes at the next key.
      {"Vorlagen/", 9, 0, "Firma.dft", "Firma.dft"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " <- " + c.typed);
    toolkit->setText("frmNormal", c.text);
    if (c.selectionLength > 0) {
      box().setSelection(c.selectionStart, c.selectionLength);
    } else {
      box().setCursorPosition(c.selectionStart);
    }
    type(c.typed);
    EXPECT_EQ(toolkit->text("frmNormal"), c.expected);
  }
}

}  // namespace
