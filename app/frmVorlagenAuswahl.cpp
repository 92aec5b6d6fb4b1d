/*
 * Drives the main window from start-up through interactive and batch runs to the close. Both kinds
 * of run take the same path: bereiteLaufVor checks the input, richteBlattnamenEin builds sRepl,
 * bestaetigeAustausch asks the user, erstelleDraft makes the working object, and
 * verarbeiteDokumente opens the template and goes through colDateien. starteLauf encloses this
 * with m_runUnderway and beendeLauf, so a close requested meanwhile waits. The steps hand data on
 * through members and the globals, which is why their order matters.
 */
#include "app/frmVorlagenAuswahl.h"

#include <charconv>
#include <exception>
#include <map>
#include <utility>

#include "app/WindowFunctions.h"
#include "app/globals.h"
#include "exchange/DraftObjects.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "solidedge/clsSolidEdge.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsDirectory.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"
#include "support/clsSystem3.h"

namespace {

using solidedge::Variant;

constexpr const char* settingsApplication = "Sorvane";
constexpr const char* settingsSection = "PathAndTemplate";
constexpr const char* lineBreak = "\r\n";
// The comment characters of [Sheetnames]; [Folder] has the platform's (PathRules::folderComments).
constexpr const char* sheetnameComments = "/;*#";
constexpr const char* sectionTrailer = " \\*";

// Runs one step whose failure must not stop the steps after it; no exception leaves it.
template <class Step>
void skipOnFailure(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (...) {
  }
}

platform::MessageBoxRequest messageBox(std::string text, platform::MessageIcon icon,
                                       platform::MessageButtons buttons = platform::MessageButtons::Ok,
                                       platform::MessageAnswer defaultButton = platform::MessageAnswer::Ok) {
  platform::MessageBoxRequest request;
  request.text = std::move(text);
  request.icon = icon;
  request.buttons = buttons;
  request.defaultButton = defaultButton;
  return request;
}

std::string separator() {
  return std::string(1, platform::folderSeparator());
}

// The stored exchange mode: "0" unchecks chkForm; any other number, and a text that is no number, keeps
// the default (checked).
std::int32_t exchangeByValue(const std::string& stored) {
  // Blanks go first because from_chars does not skip leading ones: " 0 " gives 0, while "0x" stops
  // before the end and gives 1, as does a number too large for 32 bits.
  const std::string trimmed = text::trimBlanks(stored);
  std::int32_t value = 1;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return 1;
  return value == 0 ? 0 : 1;
}

}  // namespace

frmVorlagenAuswahl::frmVorlagenAuswahl(const platform::Services& services,
                                       std::shared_ptr<solidedge::Host> host, WindowEnvironment environment)
    : m_services(services),
      m_window(services.window),
      m_host(std::move(host)),
      m_environment(std::move(environment)) {}

frmVorlagenAuswahl::~frmVorlagenAuswahl() {
  // Whatever a closed window left behind must not outlive it.
  globals::objDraft.reset();
  globals::objSolidEdge.reset();
}

// Hands out a copy, so a later run does not change what the caller holds. Without a list, as
// before the first run or after an interactive one, the result is empty.
std::vector<std::string> frmVorlagenAuswahl::documentList() const {
  if (!colDateien) return {};
  return {colDateien->begin(), colDateien->end()};
}

// ---- Handlers: the boundary that no exception passes ----

void frmVorlagenAuswahl::onLoad() {
  skipOnFailure([&] { ladeFenster(); });
}

void frmVorlagenAuswahl::onClick(const std::string& control) {
  // The close steps have released objNls and the file objects, which the click handlers use, so a
  // late event has to end here.
  if (m_closed) return;
  skipOnFailure([&] {
    if (control == "chkForm") chkFormClick();
    if (control == "cmdLog") cmdLogClick();
    if (control == "cmdCancel") schliesseFenster();
    if (control == "cmdStart") starteLauf(RunKind::Interactive);
    if (control == "cmdAuto") starteLauf(RunKind::Batch);
  });
}

// The two boxes are tidied at different moments: frmPath waits for the carriage return (13), while
// frmNormal is checked at each key, so a full path such as C:\T\Normal.dft shrinks to Normal.dft.
// keyAscii is read but not changed.
void frmVorlagenAuswahl::onKeyPress(const std::string& control, std::int32_t& keyAscii) {
  if (m_closed) return;
  skipOnFailure([&] {
    if (control == "frmPath" && keyAscii == 13) {
      m_window->setText("frmPath", text::trimBlanks(m_window->text("frmPath")));
    }
    // Only a text that changes is set: setting it drops the box's selection and moves its caret.
    if (control == "frmNormal") {
      const std::string typed = m_window->text("frmNormal");
      const std::string shortened = kuerzeAufDateiname(typed);
      if (shortened != typed) m_window->setText("frmNormal", shortened);
    }
  });
}

void frmVorlagenAuswahl::onFilesDropped(const std::string& control, const std::vector<std::string>& paths) {
  // A drop without a file leaves the boxes alone.
  if (m_closed || paths.empty()) return;
  // Of several dropped files the first one counts. frmPath takes its whole path, frmNormal just
  // the name.
  skipOnFailure([&] {
    if (control == "frmPath") m_window->setText("frmPath", text::trimBlanks(paths.front()));
    if (control == "frmNormal") m_window->setText("frmNormal", kuerzeAufDateiname(paths.front()));
  });
}

void frmVorlagenAuswahl::onClose() {
  if (m_closed) return;
  // A close during a run is merely noted, because the close steps would free objects the run is
  // using. starteLauf carries it out once the run has ended.
  if (m_runUnderway) {
    m_closeDeferred = true;
    return;
  }
  fuehreSchliessschritteAus();
}

// ---- Start-up ----

void frmVorlagenAuswahl::ladeFenster() {
  versteckeMeldung();
  // Version 4.2.1 gives sVersion "421" and sVersionText "4.2.1". The undotted form goes into the
  // folder name, here "Kavrel_V421", and the dotted one into the window title.
  sVersion = std::to_string(m_environment.major) + std::to_string(m_environment.minor) +
             std::to_string(m_environment.revision);
  sVersionText = std::to_string(m_environment.major) + "." + std::to_string(m_environment.minor) + "." +
                 std::to_string(m_environment.revision);
  globals::sKonfigPfad = m_environment.applicationFolder + separator() + "Kavrel_V" + sVersion;
  globals::sIniDatei = globals::sKonfigPfad + separator() + "Sorvane.ini";
  m_window->setText("minSheet", "0");
  m_window->setText("maxSheet", "0");
  m_window->setProgressValue("PBar1", 0);
  // Has to come before any call of nls, which dereferences objNls. On failure the window has
  // already been told to close, so nothing is left to do here.
  if (!erstelleSprachtexte()) return;

  objFileString = std::make_unique<clsFileString>(m_services);
  // Shared rather than unique because erstelleDraft hands it to the draft object as well.
  globals::objSystem = std::make_shared<clsSystem3>(m_services);
  globals::objFso = std::make_unique<clsFileString>(m_services);
  richteLogEin();
  waehleSprache();
  setzeSteuerelementTexte();
  // Follows setzeSteuerelementTexte, which sets chkForm to 1: in the reverse order the stored mode
  // would be lost. An exception up to this point ends start-up in onLoad.
  leseEinstellungen();
  // From here on a step that fails is skipped.
  skipOnFailure([&] {
    try {
      globals::sLogDatei = objFileString->ermittleTempVerzeichnis() + separator() + "Sorvane.log";
    } catch (const platform::ServiceError& error) {
      // The run's log open then names the refused folder and why, not an empty path.
      setLogUnavailable(error.number(), error.description());
      // The rethrow just leaves the block: the skipOnFailure around it ends the exception, and
      // start-up goes on with sLogDatei unassigned.
      throw;
    }
  });
  skipOnFailure([&] {
    // Removes the log of an earlier session, so that cmdLog does not open an old one before this
    // session has written its own.
    if (globals::objFso->existiertDatei(globals::sLogDatei)) objFileString->loescheDatei(globals::sLogDatei);
  });
  skipOnFailure([&] { m_window->setText("frmVorlagenAuswahl", "Sorvane  " + sVersionText); });
  bool secondCopy = false;
  // The limit of 2 allows for this program's own process. If counting fails, secondCopy stays
  // false and start-up continues.
  skipOnFailure([&] { secondCopy = globals::objSystem->liefereProzessAnzahl("Sorvane*") >= 2; });
  if (secondCopy) {
    skipOnFailure([&] { zeigeMeldungsfenster(nls("modMain.Run"), platform::MessageIcon::Exclamation); });
    schliesseFenster();
    return;
  }
  skipOnFailure([&] { setzeFensterImVordergrund(*m_window, true, true); });
  skipOnFailure([&] { pruefeKonfigurationsdatei(); });
}

bool frmVorlagenAuswahl::erstelleSprachtexte() {
  objNls = std::make_shared<clsNlsConv>(globals::sKonfigPfad, m_services);
  if (objNls->getErr().empty()) return true;
  // Kept in a local because the text is shown after objNls has been released.
  const std::string error = objNls->getErr();
  objNls.reset();
  zeigeMeldungsfenster(error, platform::MessageIcon::Stop);
  schliesseFenster();
  return false;
}

void frmVorlagenAuswahl::richteLogEin() {
  // The log setup keeps this callback, so it holds the window weakly: it neither prolongs the
  // window's life nor uses one that is gone. A message that comes after that is dropped.
  std::weak_ptr<platform::Toolkit> window = m_window;
  configureLog({m_services.files, [window](const std::string& message) {
                  if (auto shown = window.lock()) {
                    shown->showMessage(messageBox(message, platform::MessageIcon::Information));
                  }
                }});
}

void frmVorlagenAuswahl::waehleSprache() {
  globals::sKommandoZeile = m_environment.commandLine;
  const std::string& argument = globals::sKommandoZeile;
  // Just a five-character argument with an underscore at the tested place counts as a language
  // code. Any other command line leaves objNls with the language it started with.
  if (text::length(argument) == 5 && text::mid(argument, 2, 1) == "_") objNls->setLang(argument);
}

void frmVorlagenAuswahl::setzeSteuerelementTexte() {
  // Start values for the boxes. leseEinstellungen later overwrites chkForm with the stored mode,
  // whereas chkCpyCust and the optCpyCust pair are not stored and begin each session as set here.
  m_window->setValue("chkForm", 1);
  m_window->setText("chkForm", nls("FormSV.chkCapNoIni"));
  m_window->setText("frmHead", nls("FormSV.Title"));
  m_window->setText("Label1", nls("FormSV.capPath"));
  m_window->setToolTip("frmPath", nls("FormSV.ttPath"));
  m_window->setText("Label2", nls("FormSV.capNewNorm"));
  m_window->setToolTip("frmNormal", nls("FormSV.ttNorm"));
  m_window->setToolTip("chkForm", nls("FormSV.ttOpt"));
  m_window->setValue("chkCpyCust", 0);
  m_window->setText("chkCpyCust", nls("FormSV.chkCpyCust"));
  m_window->setText("optCpyCust(0)", nls("FormSV.repCust"));
  m_window->setText("optCpyCust(1)", nls("FormSV.skipCust"));
  m_window->setText("cmdCancel", nls("FormSV.butCancel"));
  m_window->setText("cmdLog", nls("FormSV.CapLogfile"));
  m_window->setValue("optCpyCust(0)", 0);
  m_window->setValue("optCpyCust(1)", 1);
}

void frmVorlagenAuswahl::leseEinstellungen() {
  auto& settings = *m_services.settings;
  m_window->setText("frmPath", settings.get(settingsApplication, settingsSection, "LastPath", ""));
  m_window->setText("frmNormal",
                    settings.get(settingsApplication, settingsSection, "NormalTemplate", "Normal.dft"));
  m_window->setValue("chkForm",
                     exchangeByValue(settings.get(settingsApplication, settingsSection, "ExchangeBy", "1")));
  // Called directly so that the caption matches the value just set.
  chkFormClick();
  // Stands last on purpose: an exception in any read above leaves it false, and closing then does
  // not write half-read boxes back to the store.
  m_settingsRead = true;
}

void frmVorlagenAuswahl::pruefeKonfigurationsdatei() {
  // The result is kept in the globals because leseOrdnerListe asks for it again. Sheet names and
  // folders both come from this file, so without it the choice of mode and the batch start are
  // switched off.
  globals::bIniFehlt = !globals::objFso->existiertDatei(globals::sIniDatei);
  if (!globals::bIniFehlt) return;
  zeigeMeldungsfenster(nls("modMain.noPath", {globals::sIniDatei}), platform::MessageIcon::Information);
  m_window->setEnabled("chkForm", false);
  m_window->setEnabled("cmdAuto", false);
}

// ---- Close ----

void frmVorlagenAuswahl::schliesseFenster() {
  // Reached from the cancel button as well as from onClose's deferred path. During a run it leaves
  // just a note for starteLauf.
  if (m_runUnderway) {
    m_closeDeferred = true;
    return;
  }
  // Where the toolkit raises onClose from within this call, the close steps have run by the time
  // it returns and m_closed is already true.
  skipOnFailure([&] { m_window->close(); });
  // A toolkit that closes without raising the close handler still gets the close steps.
  if (!m_closed) fuehreSchliessschritteAus();
}

void frmVorlagenAuswahl::fuehreSchliessschritteAus() {
  // Set before the steps, so that an event raised by one of them finds the handlers shut and the
  // steps do not start a second time.
  m_closed = true;
  skipOnFailure([&] { globals::objFso.reset(); });
  skipOnFailure([&] { objNls.reset(); });
  skipOnFailure([&] { objFileString.reset(); });
  skipOnFailure([&] { globals::objSystem.reset(); });
  skipOnFailure([&] { objVorlage = Variant(); });
  skipOnFailure([&] { objBlatt = Variant(); });
  // Start-up that ended before the settings were read must not overwrite them with the design defaults.
  if (m_settingsRead) speichereEinstellungen();
}

void frmVorlagenAuswahl::speichereEinstellungen() {
  auto& settings = *m_services.settings;
  // Each value has its own skipOnFailure, so one refused by the store does not keep the next from
  // being saved. The texts come from the boxes as they stand, untrimmed.
  skipOnFailure(
      [&] { settings.save(settingsApplication, settingsSection, "LastPath", m_window->text("frmPath")); });
  skipOnFailure([&] {
    settings.save(settingsApplication, settingsSection, "NormalTemplate", m_window->text("frmNormal"));
  });
  skipOnFailure([&] {
    // Writes "0" or "1" for an unchecked or checked box, the form exchangeByValue reads at the
    // next start.
    settings.save(settingsApplication, settingsSection, "ExchangeBy",
                  std::to_string(m_window->value("chkForm")));
  });
}

// ---- Small handlers ----

void frmVorlagenAuswahl::chkFormClick() {
  // Checked means exchange by form number, unchecked by the sheet names of the ini file.
  // bereiteLaufVor reads the same box to choose the run's mode.
  const bool checked = m_window->value("chkForm") == 1;
  m_window->setText("chkForm", nls(checked ? "FormSV.chkCapNoIni" : "FormSV.chkCapIni"));
}

void frmVorlagenAuswahl::cmdLogClick() {
  if (!globals::objFso->existiertDatei(globals::sLogDatei)) {
    zeigeMeldung(nls("modMain.noLogFile"));
    return;
  }
  const std::int32_t status = oeffneMitVerknuepfung(*m_window, globals::sLogDatei);
  if (status > 32) return;
  zeigeMeldung("Open-Error Log Statuscode: " + std::to_string(status));
}

// ---- Runs ----

void frmVorlagenAuswahl::starteLauf(RunKind kind) {
  // The window runs events during a run: a second start is ignored.
  if (m_runUnderway) return;
  // Set before any work, because the run lets window events through: from here on clicks on start
  // are ignored and closes are deferred.
  m_runUnderway = true;
  // An exception from either kind of run ends here, so beendeLauf is reached and releases what the
  // run had created.
  skipOnFailure([&] {
    if (kind == RunKind::Interactive) cmdStartClick();
    if (kind == RunKind::Batch) cmdAutoClick();
  });
  beendeLauf(kind);
  // Cleared after the clean-up, but before the deferred close: schliesseFenster would otherwise
  // see a run underway and put the close off again.
  m_runUnderway = false;
  if (m_closeDeferred) schliesseFenster();
}

void frmVorlagenAuswahl::cmdStartClick() {
  m_window->setText("lblProc", "Sheets processed");
  versteckeMeldung();
  globals::bAutoRun = false;
  if (!bereiteLaufVor()) return;
  if (!pruefeSolidEdge()) return;
  // pruefeSolidEdge also returns true after writing a message, so the visible line is what stops
  // the run here. This works because bereiteLaufVor hid the line beforehand.
  if (meldungSichtbar()) return;

  if (!richteBlattnamenEin(false)) return;
  if (!bestaetigeAustausch(platform::MessageAnswer::Cancel)) return;

  // Replaces the object made in pruefeSolidEdge by a fresh one, which takes the check boxes as
  // they stand after the user's confirmation.
  if (!erstelleDraft()) return;
  colDateien = neueListe();
  // One empty entry makes the loop in tauscheAus run exactly once. It stands for the document the
  // user has open and is not counted as a file.
  colDateien->add(std::string());
  if (verarbeiteDokumente()) zeigeMeldung(nls("modMain.endMsg"));
}

// False means the draft object could not be made, which has already been shown in a box. Every
// other obstacle is written to the message line and returns true, for the caller to detect there.
bool frmVorlagenAuswahl::pruefeSolidEdge() {
  if (lSeProzesse == 0) {
    zeigeMeldung(nls("modMain.noSE"));
    return true;
  }
  if (!erstelleDraft()) return false;
  globals::objSolidEdge = std::make_unique<clsSolidEdge>(m_host, m_services);
  // Tested before the type of the active document, as there is none to ask about while nothing is
  // open.
  if (globals::objDraft->getDocCount() <= 0) {
    zeigeMeldung(nls("clsSed.noDocOpen"));
    return true;
  }
  const Variant& application = globals::objDraft->objSeApp;
  if (application.get(draft::id::activeDocumentType).asInt() != draft::draftType) {
    zeigeMeldung(nls("clsSed.noDraft"));
    return true;
  }
  // The template's file decides, whatever spelling of its path the boxes hold.
  if (m_services.files->sameFile(application.get(draft::id::activeDocument).get("FullName").asText(),
                                 globals::sVorlagenDatei)) {
    // Here the template would be source and target at once. The message makes cmdStartClick stop.
    zeigeMeldung(nls("modMain.ActEqTemplate"));
  }
  return true;
}

void frmVorlagenAuswahl::cmdAutoClick() {
  m_window->setText("lblProc", "Files processed");
  versteckeMeldung();
  globals::bAutoRun = true;
  if (!bereiteLaufVor()) return;

  if (!richteBlattnamenEin(globals::bAutoRun)) return;
  // The folders are read before the confirmation, so the user is not asked about a run that has no
  // drafts to work on.
  if (!leseOrdnerListe()) {
    globals::bAutoRun = false;
    gebeMeldungAus(false);
    return;
  }
  if (!bestaetigeAustausch(platform::MessageAnswer::Ok)) return;

  if (!erstelleDraft()) return;
  // oeffneVorlage opens the template through this object. The interactive run creates it in
  // pruefeSolidEdge, which a batch run does not call.
  globals::objSolidEdge = std::make_unique<clsSolidEdge>(m_host, m_services);
  // The result is not needed: failures have been logged or shown by then, and beendeLauf writes
  // the closing message if the line is still hidden.
  verarbeiteDokumente();
}

bool frmVorlagenAuswahl::bestaetigeAustausch(platform::MessageAnswer defaultButton) {
  sHinweis = lineBreak;
  const auto answer = m_window->showMessage(messageBox(nls("modMain.warnExch", {sHinweis}),
                                                       platform::MessageIcon::Exclamation,
                                                       platform::MessageButtons::OkCancel, defaultButton));
  // Any answer other than Ok, such as a dismissed box, ends the run before a document is touched.
  return answer == platform::MessageAnswer::Ok;
}

bool frmVorlagenAuswahl::erstelleDraft() {
  auto draft = std::make_unique<clsSolidEdgeDraft>(m_host, m_services);
  // The constructor reports failure through a flag instead of an exception, so it has to be asked
  // before the object is used.
  if (draft->constructionFailed()) {
    sMeldung = "Error during init of clsSolidEdgeDraft: " + draft->getError();
    gebeMeldungAus(false);
    return false;
  }
  // The options are copied into the object at this point. Clicking the boxes later in the run does
  // not change how it works.
  draft->setCpyCust(m_window->value("chkCpyCust") == 1);
  draft->setRepCust(m_window->value("optCpyCust(0)") == 1);
  draft->setNls(objNls);
  draft->setSystem(globals::objSystem);
  // A new object replaces the run's earlier one only once it stands.
  globals::objDraft = std::move(draft);
  return true;
}

void frmVorlagenAuswahl::beendeLauf(RunKind kind) {
  // Comes first, while the log is still open. Each step below is wrapped singly, so one failure
  // does not leave the later objects unreleased.
  skipOnFailure([&] { schreibeLog(nls("modMain.endLogMsg", datumUndZeit())); });
  skipOnFailure([&] { globals::objDraft.reset(); });
  skipOnFailure([&] { globals::objSolidEdge.reset(); });
  skipOnFailure([&] { objIni.reset(); });
  // A batch run keeps its document list until the next run.
  if (kind == RunKind::Interactive) skipOnFailure([&] { colDateien.reset(); });
  // Closed after the objects are released, so anything they log on the way out still has an open
  // log.
  skipOnFailure([&] { schliesseLog(); });
  if (kind == RunKind::Batch) {
    skipOnFailure([&] {
      // A message already on the line says more than "End of Run" and is left standing.
      if (!meldungSichtbar()) zeigeMeldung("End of Run");
    });
  }
  skipOnFailure([&] { m_window->setProgressValue("PBar1", 0); });
}

bool frmVorlagenAuswahl::bereiteLaufVor() {
  versteckeMeldung();
  globals::sVorlagenPfad = text::trimBlanks(m_window->text("frmPath"));
  globals::sVorlagenName = text::trimBlanks(m_window->text("frmNormal"));
  // Fixes the mode for the whole run. The later steps ask this value and not the box, which the
  // user could click while events are handled.
  globals::bPerFormnummer = m_window->value("chkForm") == 1;
  // Must precede the first schreibeLog below, as these lines form the head of the run's log.
  oeffneLog(globals::sLogDatei);
  m_window->setText("minSheet", "0");
  m_window->setText("maxSheet", "0");

  schreibeLog(std::string(lineBreak) + std::string(30, '='));
  globals::sSubData = datumUndZeit();
  schreibeLog(nls("modMain.logHead", globals::sSubData));
  if (globals::bPerFormnummer) {
    sRepl = {SheetNamePair{}};
    schreibeLog(nls("modMain.logUseForm"));
  } else {
    schreibeLog(nls("modMain.logUseName"));
  }
  if (!pruefeVorlage()) return false;
  schreibeLog(nls("modMain.logUseTempl", {globals::sVorlagenDatei}));

  lSeProzesse = globals::objSystem->liefereProzessAnzahl("Edge*");
  // Both 0 and 1 pass. That 0 is too few for an interactive run is decided in pruefeSolidEdge; a
  // batch run goes on with it.
  if (lSeProzesse < 2) return true;
  zeigeMeldung(nls("modMain.multSE"));
  return false;
}

bool frmVorlagenAuswahl::pruefeVorlage() {
  sMeldung.clear();
  // A reference to the global, so the closing separator added below stays in sVorlagenPfad for
  // later steps. "C:\T" and "Normal.dft" become "C:\T\" and then "C:\T\Normal.dft".
  auto& path = globals::sVorlagenPfad;
  if (!globals::objFso->existiertVerzeichnis(path)) {
    m_window->setFocus("frmPath");
    sMeldung = nls("FormSV.invPath");
  } else {
    path = platform::pathRules().withClosingSeparator(path);
    if (globals::sVorlagenName.empty()) {
      m_window->setFocus("frmNormal");
      sMeldung = nls("FormSV.invNorm");
    } else {
      globals::sVorlagenDatei = path + globals::sVorlagenName;
      // The one way to success. Each other branch sets sMeldung, moves the focus to the box to
      // correct and falls through to the message below.
      if (globals::objFso->existiertDatei(globals::sVorlagenDatei)) return true;
      m_window->setFocus("frmNormal");
      sMeldung = nls("modMain.noTempl", {globals::sVorlagenDatei});
    }
  }
  zeigeMeldung(sMeldung);
  return false;
}

// ---- Sheet-name map ----

bool frmVorlagenAuswahl::richteBlattnamenEin(bool bToLog) {
  // Created in form-number mode too, although no sheet names are read then: a batch run uses the
  // same object to read [Folder].
  objIni = std::make_unique<clsPPStrings>(m_services.profile);
  sRepl = {SheetNamePair{}};
  if (globals::bPerFormnummer || leseBlattnamen()) return true;
  gebeMeldungAus(bToLog);
  return false;
}

bool frmVorlagenAuswahl::leseBlattnamen() {
  sMeldung.clear();
  versteckeMeldung();
  if (!objIni->getSecData(globals::sIniDatei, "Sheetnames", sheetnameComments, true, sectionTrailer)) {
    sMeldung = objIni->getError();
    return false;
  }
  const auto entries = objIni->getSecDataColl();
  // An empty section is no error here. sRepl keeps its single empty pair, and pruefeNeueBlattnamen
  // later stops the run because no row names a sheet.
  if (!entries || entries->empty()) return true;

  // Sized for all entries although empty ones are skipped. From "A|B", "" and "C|D" rows 0 and 1
  // are filled and row 2 stays an empty pair, which the later loops pass over.
  sRepl.assign(entries->size(), SheetNamePair{});
  std::size_t row = 0;
  for (const std::string& entry : *entries) {
    if (entry.empty()) continue;
    sRepl[row] = teileEintrag(entry);
    ++row;
    // row has already moved on, so the number logged counts from 1 and leaves out empty entries.
    // An entry such as "|" ends up here.
    if (sRepl[row - 1].empty()) schreibeLog(nls("modMain.invalidEntry", {std::to_string(row), entry}));
  }
  // Taken by reference because the call can clear a pair's new name. It starts after all entries
  // are split, so invalid ones are logged first.
  for (SheetNamePair& pair : sRepl)
    schreibeZeilenbedeutung(pair);
  return true;
}

// "Old | New | x" gives {"Old", "New"}, "Old" gives {"Old", ""} and "|New" gives {"", "New"}.
// Blanks around both names are dropped.
SheetNamePair frmVorlagenAuswahl::teileEintrag(const std::string& entry) {
  // Text after a second "|" is ignored.
  const auto bar = entry.find('|');
  if (bar == std::string::npos) return {text::trimBlanks(entry), std::string()};
  const auto secondBar = entry.find('|', bar + 1);
  const std::string newName =
      secondBar == std::string::npos ? entry.substr(bar + 1) : entry.substr(bar + 1, secondBar - bar - 1);
  return {text::trimBlanks(entry.substr(0, bar)), text::trimBlanks(newName)};
}

void frmVorlagenAuswahl::schreibeZeilenbedeutung(SheetNamePair& pair) {
  if (pair.empty()) return;
  // The order of the tests decides the meaning: no old name inserts a sheet, "-" as the new name
  // keeps the old sheet, two names replace it, and an old name alone leaves it.
  if (pair.oldName.empty()) {
    schreibeLog(nls("modMain.insertSheet", {pair.newName}));
  } else if (pair.newName == "-") {
    // Deleting a background sheet is not supported: the sheet stays.
    schreibeLog(nls("modMain.noDelSupp", {pair.oldName}));
    // Makes the pair equal to one without a new name, so pruefeNeueBlattnamen does not search the
    // template for a sheet called "-".
    pair.newName.clear();
  } else if (!pair.newName.empty()) {
    schreibeLog(nls("modMain.replSheet", {pair.oldName, pair.newName}));
  } else {
    schreibeLog(nls("modMain.leaveSheet", {pair.oldName}));
  }
}

// ---- Per-document processing ----

bool frmVorlagenAuswahl::verarbeiteDokumente() {
  // Stays false when an exception interrupts the work, so cmdStartClick shows no end message after
  // a failure.
  bool result = false;
  sMeldung.clear();
  versteckeMeldung();
  try {
    result = oeffneVorlageUndTauscheAus();
  } catch (const solidedge::Failure& failure) {
    schreibeLaufFehler(failure.code(), failure.description());
  } catch (const platform::ServiceError& error) {
    schreibeLaufFehler(error.number(), error.description());
  } catch (const std::exception& error) {
    schreibeLaufFehler(0, error.what());
  }
  // Stands behind the catch blocks so that the template is closed after a logged failure as well
  // as after success.
  schliesseVorlage();
  return result;
}

void frmVorlagenAuswahl::schreibeLaufFehler(std::int32_t number, const std::string& description) {
  // Called from the catch blocks: an exception while logging would leave verarbeiteDokumente
  // before it could close the template.
  skipOnFailure([&] {
    schreibeLog(nls("modMain.RunErr", {"clsSolidEdgeDraft", std::to_string(number), description}));
  });
}

bool frmVorlagenAuswahl::oeffneVorlageUndTauscheAus() {
  if (!oeffneVorlage()) return false;
  if (m_window->value("chkCpyCust") == 1) {
    schreibeLog(nls("modMain.copyCustom"));
    schreibeLog(nls(m_window->value("optCpyCust(0)") == 1 ? "modMain.replCustom" : "modMain.skipCustom"));
  }
  // Just one of the two checks applies, depending on the mode. Both need the open template and can
  // end the run before any document changes.
  if (!globals::bPerFormnummer && !pruefeNeueBlattnamen()) return false;
  if (globals::bPerFormnummer && !pruefeFormnummern()) return false;
  return tauscheAus();
}

bool frmVorlagenAuswahl::oeffneVorlage() {
  // The interactive run works on the user's document: it gets the focus back after the template opened.
  Variant userDocument;
  // Fetched before the template opens, because opening can make the template the active document.
  if (!globals::bAutoRun) userDocument = globals::objDraft->objSeApp.get(draft::id::activeDocument);
  objVorlage = globals::objSolidEdge->liefereSolidEdgeDraftDokument(globals::sVorlagenDatei);
  if (!globals::bAutoRun) userDocument.call(draft::id::activateDocument);
  return !objVorlage.isNothing();
}

bool frmVorlagenAuswahl::pruefeNeueBlattnamen() {
  schreibeLog(lineBreak);
  bool found = false;
  // By reference, since names the template lacks are cleared in sRepl itself. With A|B and C|D and
  // just B in the template, D is cleared and the run continues; without any match it stops.
  for (SheetNamePair& pair : sRepl) {
    if (pair.newName.empty()) continue;
    if (vorlageHatBlatt(pair.newName)) {
      schreibeLog(nls("modMain.logNewSheet", {pair.newName}));
      found = true;
    } else {
      schreibeLog(nls("modMain.lognoNewSheet", {pair.newName}));
      pair.newName.clear();
    }
  }
  if (found) {
    schreibeLog(lineBreak);
    return true;
  }
  schreibeLog(nls("modMain.noSheetsMatch"));
  zeigeMeldung(nls("modMain.noSheetsMatch"));
  return false;
}

bool frmVorlagenAuswahl::vorlageHatBlatt(const std::string& sName) {
  // The template is asked only for rows that name a new sheet, and only up to the first match.
  for (const Variant& sheet : draft::backgroundSheets(objVorlage).items()) {
    objBlatt = sheet;
    // Compares exactly, so a difference in letter case means no match.
    if (draft::sheetName(objBlatt) == sName) return true;
  }
  return false;
}

bool frmVorlagenAuswahl::pruefeFormnummern() {
  // Failures here are ignored statement by statement. A sheet whose form number cannot be read takes no
  // part in the test.
  std::map<std::int32_t, std::string> registered;
  bool duplicates = false;
  std::vector<Variant> sheets;
  // If the sheets cannot be read, the list stays empty, no duplicate is found and the run
  // continues.
  skipOnFailure([&] { sheets = draft::backgroundSheets(objVorlage).items(); });
  for (const Variant& sheet : sheets) {
    objBlatt = sheet;
    std::string name;
    std::int32_t form = 0;
    bool formRead = false;
    skipOnFailure([&] { name = draft::sheetName(objBlatt); });
    skipOnFailure([&] {
      form = draft::formNumber(objBlatt);
      formRead = true;
    });
    if (!formRead) continue;
    // emplace keeps the first sheet of each number, so later ones are reported against it. For
    // forms 3, 0, 3, 0 the second 3 counts as a duplicate, but the second 0 does not, being below
    // 1.
    const auto [first, added] = registered.emplace(form, name);
    if (added || form < 1) continue;
    skipOnFailure([&] { schreibeLog(nls("modMain.DupForms", {std::to_string(form), name, first->second})); });
    duplicates = true;
  }
  if (!duplicates) return true;
  const auto answer =
      m_window->showMessage(messageBox(nls("modmain.DupFormsTerm"), platform::MessageIcon::None,
                                       platform::MessageButtons::YesNo, platform::MessageAnswer::No));
  // No is the preset button, and just an explicit Yes lets a template with duplicate form numbers
  // through.
  return answer == platform::MessageAnswer::Yes;
}

bool frmVorlagenAuswahl::tauscheAus() {
  m_window->setProgressMinimum("PBar1", 0);
  m_window->setProgressValue("PBar1", 0);
  // An interactive run has a single empty entry and counts no files, so just a batch run sets the
  // maximum.
  if (globals::bAutoRun) {
    const auto maximum = static_cast<std::int32_t>(colDateien->count());
    m_window->setProgressMaximum("PBar1", maximum);
    m_window->setText("maxSheet", std::to_string(maximum));
  }
  if (!globals::objDraft->setTemplate(objVorlage)) return true;
  // Done once ahead of the loop, since all documents of the run share the one template.
  globals::objDraft->getNewBlocks(objVorlage);
  for (const std::string& entry : *colDateien) {
    // Passed as a local copy, like bAutoRun below: whatever the call does with them, the list
    // entry and the global mode stay as they are.
    std::string sDokument = entry;
    bool bAutoRun = globals::bAutoRun;
    const bool done =
        globals::objDraft->ersetzeHintergrundblaetter(globals::sVorlagenDatei, sRepl, bAutoRun, sDokument);
    if (!entry.empty()) zaehleDokument();
    // A failed document ends an interactive run, while a batch run goes on with the next. If the
    // third of five files fails, the count still reaches 5.
    if (!done && !globals::bAutoRun) return false;
  }
  return true;
}

void frmVorlagenAuswahl::zaehleDokument() {
  const std::int32_t value = m_window->progressValue("PBar1") + 1;
  m_window->setProgressValue("PBar1", value);
  m_window->setText("minSheet", std::to_string(value));
  // A cancel or close can be handled in here. m_runUnderway is set, so it waits until the run is
  // over.
  m_window->runPendingEvents();
}

void frmVorlagenAuswahl::schliesseVorlage() {
  skipOnFailure([&] {
    // The test covers runs that ended before a template was opened.
    if (!objVorlage.isNothing()) objVorlage.call(draft::id::closeDraft, false);
  });
  // Let go even if closing failed. objBlatt may still hold one of the template's sheets and is
  // released with it.
  objVorlage = Variant();
  objBlatt = Variant();
}

// ---- Batch folders ----

bool frmVorlagenAuswahl::leseOrdnerListe() {
  objDirectory = std::make_unique<clsDirectory>(m_services);
  if (!globals::bIniFehlt) {
    colDateien = neueListe();
    colOrdner = neueListe();
    versteckeMeldung();
    sMeldung.clear();
    schreibeLog(lineBreak);
    if (!objIni->getSecData(globals::sIniDatei, "Folder", std::string(platform::pathRules().folderComments),
                            true, sectionTrailer)) {
      sMeldung = objIni->getError();
      gibOrdnerSucheFrei();
      return false;
    }
    if (sammleDraftDateien()) {
      gibOrdnerSucheFrei();
      return true;
    }
  }
  // Reached when the ini file is missing and when its folders hold no drafts. Dropping the list
  // leaves documentList empty.
  sMeldung = nls("modMain.Empty", {"[Folder]"});
  colDateien.reset();
  gibOrdnerSucheFrei();
  return false;
}

bool frmVorlagenAuswahl::sammleDraftDateien() {
  // Each statement that fails is skipped.
  std::shared_ptr<const clsPPStrings::SectionList> entries;
  // A failure leaves entries null, which the test below treats like a section without folders.
  skipOnFailure([&] { entries = objIni->getSecDataColl(); });
  if (entries) {
    for (const std::string& entry : *entries)
      skipOnFailure([&] { nimmOrdnerAuf(entry, colOrdner); });
  }
  skipOnFailure([&] { schreibeLog(" "); });
  skipOnFailure([&] { schreibeLog(nls("modMain.logPathes")); });
  // Starts once colOrdner is complete. Tree entries have been expanded into their subfolders by
  // then, so each folder found is searched by its own call.
  for (const std::string& folder : *colOrdner) {
    skipOnFailure([&] { schreibeLog(nls("modMain.procPath", {folder})); });
    skipOnFailure([&] { objDirectory->sammleDateien(folder, colDateien, "*.dft", 0, 0); });
  }
  return colDateien && !colDateien->empty();
}

void frmVorlagenAuswahl::gibOrdnerSucheFrei() {
  objDirectory.reset();
  colOrdner.reset();
}

bool frmVorlagenAuswahl::nimmOrdnerAuf(std::string sEintrag, std::shared_ptr<PathList>& colListe) {
  // A tree entry ends in the separator and "*"; the folder keeps its closing separator.
  const bool tree = platform::pathRules().isTreeEntry(sEintrag);
  // "C:\Plans\*" becomes "C:\Plans\", which is then checked and listed like a plain folder.
  if (tree) sEintrag.pop_back();
  if (!globals::objFso->existiertVerzeichnis(sEintrag)) {
    schreibeLog(nls("modMain.noPath", {sEintrag}));
    return false;
  }
  // The folder serves as its own key, so a second entry for it is refused and logged. For a
  // repeated tree entry the subfolders are then not collected again.
  if (!colListe->add(sEintrag, sEintrag)) {
    schreibeLog(nls("modMain.dupPath", {sEintrag}));
    return false;
  }
  if (!tree) return true;
  std::string pattern = "*.*";
  std::int32_t number = 0;
  bool keyed = true;
  // The subfolders go into the same list as the folder itself.
  return objDirectory->sammleUnterverzeichnisse(sEintrag, colListe, pattern, number, keyed);
}

// ---- Messages and texts ----

void frmVorlagenAuswahl::gebeMeldungAus(bool bToLog) {
  if (bToLog) {
    schreibeLog(sMeldung);
  } else {
    zeigeMeldungsfenster(sMeldung, platform::MessageIcon::Information);
  }
}

void frmVorlagenAuswahl::zeigeMeldungsfenster(const std::string& text, platform::MessageIcon icon) {
  m_window->showMessage(messageBox(text, icon));
}

void frmVorlagenAuswahl::zeigeMeldung(const std::string& text) {
  // The text is set before the line appears, so an old message does not show up for a moment.
  m_window->setText("frmErr", text);
  m_window->setVisible("frmErr", true);
}

void frmVorlagenAuswahl::versteckeMeldung() {
  m_window->setVisible("frmErr", false);
}

// More than display: cmdStartClick and beendeLauf use the line's visibility as the sign that the
// run has already reported something.
bool frmVorlagenAuswahl::meldungSichtbar() {
  return m_window->visible("frmErr");
}

std::string frmVorlagenAuswahl::nls(const std::string& sKey, const std::vector<std::string>& inserts) {
  // objNls must exist here, which holds from erstelleSprachtexte until the close steps.
  if (inserts.empty()) return objNls->text(sKey);
  return objNls->text(sKey, SubData(inserts));
}

std::vector<std::string> frmVorlagenAuswahl::datumUndZeit() {
  // Read once for both texts, so that date and time belong to the same moment even around
  // midnight. The date comes first in the inserts.
  const platform::LocalTime now = m_services.clock->now();
  return {m_services.locale->formatDate(now), m_services.locale->formatTime(now)};
}

std::shared_ptr<frmVorlagenAuswahl::PathList> frmVorlagenAuswahl::neueListe() const {
  // On a file system that tells letter case apart, Plan.dft and plan.dft are two drafts.
  return makePathList();
}
