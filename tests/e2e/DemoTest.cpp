/*
 * Runs the batch over a copy of the demo and checks both the exchanged drafts and the untouched
 * sources. SetUp copies the folders and writes a configuration that points at the copy; the test
 * then drives the window and reads the results through EdgeSim's show command. The originals are
 * compared byte for byte at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/E2eWorld.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The demo's template and drafts (a copy), exchanged by the demo's sheet-name map in a batch run.
class DemoBatch : public E2eWorld {
 protected:
  void SetUp() override {
    const fs::path demo = fs::path(SORVANE_SOURCE_DIR) / "demo";
    // GTEST_SKIP returns from SetUp, and the test body is then not run.
    if (!fs::exists(demo / "Zeichnungen")) GTEST_SKIP() << "no demo drafts";
    fs::copy(demo / "Vorlagen", path("DemoVorlagen"), fs::copy_options::recursive);
    fs::copy(demo / "Zeichnungen", path("DemoZeichnungen"), fs::copy_options::recursive);
    // Read from the original, not from the copy, so that the later comparison notices a run that
    // wrote into the demo.
    welleSource = readFile((demo / "Zeichnungen/Welle.dft").string());
    // Two entries are one-sided. "Altes Format" has no new name, and the test expects that sheet
    // to survive in Deckel.dft; "Rahmen A0" has no old name, and the test expects it as a sheet in
    // Welle.dft.
    writeIni(
        "[Sheetnames]\n"
        "A3-Rahmen-alt | Rahmen A3\nA4-alt hoch | Rahmen A4 hoch\nA2-Rahmen-alt | Rahmen A2\n"
        "A1-Rahmen-alt | Rahmen A1\nA4-quer-alt | Rahmen A4 quer\nSonder-alt | Sonderformat\n"
        "Sonder-schmal | Sonderformat\nAltes Format |\n| Rahmen A0\n"
        "[Folder]\n" +
        path("DemoZeichnungen") + "/*\n");
  }

  std::string welleSource;
};

TEST_F(DemoBatch, ExchangesByNameAndInsertsTheNewSheetWithoutTouchingTheDemoItself) {
  const std::string demoTemplate = readFile(path("DemoVorlagen/Normal.dft"));
  startWindow();
  // Replaces the template that startWindow filled in, so it has to come after that call.
  window->setText("frmPath", path("DemoVorlagen/"));
  window->setText("frmNormal", "Normal.dft");
  window->setValue("chkForm", 0);
  window->click("cmdAuto");
  EXPECT_EQ(messageLine(), "End of Run") << logText();

  const std::string welle = edgeSim({"show", path("DemoZeichnungen/Welle.dft")}).output;
  EXPECT_TRUE(contains(welle, "background \"A3-Rahmen-alt\"")) << welle;  // working sheets keep their sheet
  EXPECT_TRUE(contains(welle, "Firma: %{Firma}")) << welle;               // the template's content
  EXPECT_FALSE(contains(welle, "alte Hilfslinie")) << welle;
  EXPECT_TRUE(contains(welle, "sheet \"Rahmen A0\"")) << welle;
  EXPECT_FALSE(contains(welle, "Alt.dft")) << welle;

  const std::string deckel = edgeSim({"show", path("DemoZeichnungen/Baugruppe/Deckel.dft")}).output;
  EXPECT_TRUE(contains(deckel, "sheet \"Altes Format\"")) << deckel;

  const fs::path demo = fs::path(SORVANE_SOURCE_DIR) / "demo";
  EXPECT_EQ(readFile((demo / "Zeichnungen/Welle.dft").string()), welleSource);
  EXPECT_EQ(readFile(path("DemoVorlagen/Normal.dft")), demoTemplate) << "the run wrote the template";
}

}  // namespace
}  // namespace e2e
