#include "app/frmVorlagenAuswahl.h"

#include <exception>
#include <string>
#include <utility>

#include "app/WindowFunctions.h"
#include "app/WindowRunObserver.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "platform/Factory.h"
#include "run/ActiveDocumentCheck.h"
#include "run/BatchFolders.h"
#include "run/CommandSettings.h"
#include "run/DocumentProcessing.h"
#include "run/DraftCreation.h"
#include "run/ProgramStart.h"
#include "run/RunGlobals.h"
#include "run/RunPreparation.h"
#include "run/SheetNames.h"
#include "run/StoredSettings.h"
#include "run/report/RunPage.h"
#include "solidedge/SkipOnFailure.h"
#include "solidedge/clsSolidEdge.h"
#include "support/Functions.h"
#include "support/Text.h"
#include "support/clsDirectory.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsPPStrings.h"
#include "support/clsSystem3.h"

namespace {

constexpr const char* lineBreak = "\r\n";
using solidedge::skipOnFailure;

// The boundary of a handler, which no exception passes. A failure is skipped as in any step; a fault that
// no step expected goes to the run log (when one is open), the one place the window could report it.
template <class Body>
void guardHandler(Body&& body) {
  try {
    skipOnFailure(std::forward<Body>(body));
  } catch (const std::exception& fault) {
    schreibeLog(std::string("Unexpected fault in a window handler: ") + fault.what());
  } catch (...) {
    schreibeLog("Unexpected fault in a window handler");
  }
}

}  // namespace

frmVorlagenAuswahl::frmVorlagenAuswahl(const platform::Services& services,
                                       std::shared_ptr<solidedge::Host> host, WindowEnvironment environment)
    : m_services(services),
      m_window(services.window),
      m_host(std::move(host)),
      m_environment(std::move(environment)),
      m_observer(std::make_shared<WindowRunObserver>(m_window)) {}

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
  guardHandler([&] { ladeFenster(); });
}

void frmVorlagenAuswahl::onClick(const std::string& control) {
  if (m_closed) return;
  guardHandler([&] {
    if (control == "chkForm") chkFormClick();
    if (control == "cmdLog") cmdLogClick();
    if (control == "cmdCancel") schliesseFenster();
    if (control == "cmdStart") starteLauf(RunKind::Interactive);
    if (control == "cmdAuto") starteLauf(RunKind::Batch);
  });
}

void frmVorlagenAuswahl::onKeyPress(const std::string& control, std::int32_t& keyAscii) {
  if (m_closed) return;
  guardHandler([&] {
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
  guardHandler([&] {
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
  sVersion = std::to_string(m_environment.major) + std::to_string(m_environment.minor) +
             std::to_string(m_environment.revision);
  sVersionText = std::to_string(m_environment.major) + "." + std::to_string(m_environment.minor) + "." +
                 std::to_string(m_environment.revision);
  const ProgramStart start(m_services);
  start.setConfigurationFolder(ProgramStart::configurationFolder(m_environment.applicationFolder, sVersion));
  m_window->setText("minSheet", "0");
  m_window->setText("maxSheet", "0");
  m_window->setProgressValue("PBar1", 0);
  if (!erstelleSprachtexte(start)) return;

  objFileString = std::make_unique<clsFileString>(m_services);
  start.createSystemObjects();
  richteLogEin();
  waehleSprache();
  setzeSteuerelementTexte();
  leseEinstellungen();
  // From here on a step that fails is skipped.
  skipOnFailure([&] { start.placeLog(*objFileString); });
  skipOnFailure([&] { start.deleteEarlierLog(*objFileString); });
  skipOnFailure([&] { m_window->setText("frmVorlagenAuswahl", "Sorvane  " + sVersionText); });
  bool secondCopy = false;
  skipOnFailure([&] { secondCopy = start.secondCopyRunning(); });
  if (secondCopy) {
    skipOnFailure([&] { zeigeMeldungsfenster(nls("modMain.Run"), platform::MessageIcon::Exclamation); });
    schliesseFenster();
    return;
  }
  skipOnFailure([&] { setzeFensterImVordergrund(*m_window, true, true); });
  skipOnFailure([&] { pruefeKonfigurationsdatei(start); });
}

bool frmVorlagenAuswahl::erstelleSprachtexte(const ProgramStart& start) {
  std::string error;
  objNls = start.languageTexts(error);
  if (objNls) return true;
  zeigeMeldungsfenster(error, platform::MessageIcon::Stop);
  schliesseFenster();
  return false;
}

void frmVorlagenAuswahl::richteLogEin() {
  std::weak_ptr<WindowRunObserver> observer = m_observer;
  configureLog({m_services.files, [observer](const std::string& message) {
                  if (auto shown = observer.lock()) shown->tellUser({message});
                }});
}

void frmVorlagenAuswahl::waehleSprache() {
  globals::sKommandoZeile = m_environment.commandLine;
  if (ProgramStart::isLanguageCode(globals::sKommandoZeile)) objNls->setLang(globals::sKommandoZeile);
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
  const StoredSettings settings = StoredSettings::read(*m_services.settings);
  m_window->setText("frmPath", settings.lastPath);
  m_window->setText("frmNormal", settings.normalTemplate);
  m_window->setValue("chkForm", settings.exchangeBy);
  chkFormClick();
  m_settingsRead = true;
}

void frmVorlagenAuswahl::pruefeKonfigurationsdatei(const ProgramStart& start) {
  if (!start.iniMissing()) return;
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
  m_closed = true;
  skipOnFailure([&] { globals::objFso.reset(); });
  skipOnFailure([&] { objNls.reset(); });
  skipOnFailure([&] { objFileString.reset(); });
  skipOnFailure([&] { globals::objSystem.reset(); });
  // Start-up that ended before the settings were read must not overwrite them with the design defaults.
  if (m_settingsRead) speichereEinstellungen();
}

void frmVorlagenAuswahl::speichereEinstellungen() {
  StoredSettings settings;
  skipOnFailure([&] {
    settings.lastPath = m_window->text("frmPath");
    settings.normalTemplate = m_window->text("frmNormal");
    settings.exchangeBy = m_window->value("chkForm");
  });
  settings.save(*m_services.settings);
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
  m_runUnderway = true;
  // Whatever ends the run body, the end steps run and the window takes the next run.
  guardHandler([&] {
    if (kind == RunKind::Interactive) cmdStartClick();
    if (kind == RunKind::Batch) cmdAutoClick();
  });
  beendeLauf(kind);
  m_runUnderway = false;
  if (m_closeDeferred) schliesseFenster();
}

void frmVorlagenAuswahl::cmdStartClick() {
  m_window->setText("lblProc", "Sheets processed");
  versteckeMeldung();
  globals::bAutoRun = false;
  if (!bereiteLaufVor()) return;
  if (!pruefeSolidEdge()) return;
  if (meldungSichtbar()) return;

  if (!richteBlattnamenEin(false)) return;
  if (!bestaetigeAustausch(RunObserver::Answer::Cancel)) return;

  if (!erstelleDraft()) return;
  colDateien = newPathList();
  colDateien->add(std::string());
  if (verarbeiteDokumente()) zeigeMeldung(nls("modMain.endMsg"));
}

bool frmVorlagenAuswahl::pruefeSolidEdge() {
  if (lSeProzesse == 0) {
    zeigeMeldung(nls("modMain.noSE"));
    return true;
  }
  if (!erstelleDraft()) return false;
  globals::objSolidEdge = std::make_unique<clsSolidEdge>(m_host, m_services);
  const std::string sBefund =
      pruefeAktivesDokument(*globals::objDraft, *m_services.files, globals::sVorlagenDatei, *objNls);
  if (!sBefund.empty()) zeigeMeldung(sBefund);
  return true;
}

void frmVorlagenAuswahl::cmdAutoClick() {
  m_window->setText("lblProc", "Files processed");
  versteckeMeldung();
  globals::bAutoRun = true;
  if (!bereiteLaufVor()) return;

  if (!richteBlattnamenEin(globals::bAutoRun)) return;
  if (!leseOrdnerListe()) {
    globals::bAutoRun = false;
    gebeMeldungAus(false);
    return;
  }
  if (!bestaetigeAustausch(RunObserver::Answer::Ok)) return;

  if (!erstelleDraft()) return;
  globals::objSolidEdge = std::make_unique<clsSolidEdge>(m_host, m_services);
  verarbeiteDokumente();
}

bool frmVorlagenAuswahl::bestaetigeAustausch(RunObserver::Answer defaultAnswer) {
  sHinweis = lineBreak;
  const RunObserver::Message warning{nls("modMain.warnExch", {sHinweis}), RunObserver::Question::OkCancel,
                                     defaultAnswer};
  return m_observer->tellUser(warning) == RunObserver::Answer::Ok;
}

bool frmVorlagenAuswahl::erstelleDraft() {
  const ExchangeSetup setup{m_window->value("chkCpyCust") == 1,
                            m_window->value("optCpyCust(0)") == 1,
                            globals::bPerFormnummer,
                            objNls,
                            globals::objSystem,
                            m_observer,
                            m_exchangeSettings};
  auto draft = ::erstelleDraft(m_host, m_services, setup, sMeldung);
  if (!draft) {
    gebeMeldungAus(false);
    return false;
  }
  // A new object replaces the run's earlier one only once it stands.
  globals::objDraft = std::move(draft);
  return true;
}

void frmVorlagenAuswahl::beendeLauf(RunKind kind) {
  skipOnFailure([&] { schreibeLog(nls("modMain.endLogMsg", datumUndZeit())); });
  if (kind == RunKind::Batch && !m_runPage.empty())
    skipOnFailure([&] { schreibeLog(nls("modMain.logPage", {m_runPage})); });
  skipOnFailure([&] { globals::objDraft.reset(); });
  skipOnFailure([&] { globals::objSolidEdge.reset(); });
  skipOnFailure([&] { objIni.reset(); });
  // A batch run keeps its document list until the next run.
  if (kind == RunKind::Interactive) skipOnFailure([&] { colDateien.reset(); });
  skipOnFailure([&] { schliesseLog(); });
  skipOnFailure([&] { meldeUnvollstaendigesLog(); });
  if (kind == RunKind::Batch) {
    skipOnFailure([&] {
      if (!meldungSichtbar()) zeigeMeldung("End of Run");
    });
  }
  skipOnFailure([&] { m_window->setProgressValue("PBar1", 0); });
}

// A log that lost lines is said once per run, when it has ended: the run itself went on.
void frmVorlagenAuswahl::meldeUnvollstaendigesLog() {
  const auto reason = logWriteFailure();
  if (!reason) return;
  const std::string text = nls("modMain.logIncomplete", {globals::sLogDatei, *reason});
  zeigeMeldung(text);
  m_observer->tellUser({text});
}

bool frmVorlagenAuswahl::bereiteLaufVor() {
  versteckeMeldung();
  globals::sVorlagenPfad = text::trimBlanks(m_window->text("frmPath"));
  globals::sVorlagenName = text::trimBlanks(m_window->text("frmNormal"));
  globals::bPerFormnummer = m_window->value("chkForm") == 1;
  oeffneLog(globals::sLogDatei);
  m_window->setText("minSheet", "0");
  m_window->setText("maxSheet", "0");

  globals::sSubData = datumUndZeit();
  schreibeLogKopf(*objNls, globals::sSubData, globals::bPerFormnummer);
  if (globals::bPerFormnummer) sRepl = {SheetNamePair{}};
  if (!pruefeVorlage()) return false;
  schreibeLog(nls("modMain.logUseTempl", {globals::sVorlagenDatei}));
  if (!leseBefehle()) return false;

  lSeProzesse = globals::objSystem->liefereProzessAnzahl("Edge*");
  if (lSeProzesse < 2) return true;
  zeigeMeldung(nls("modMain.multSE"));
  return false;
}

bool frmVorlagenAuswahl::pruefeVorlage() {
  const TemplateInput wrong = ::pruefeVorlage(*globals::objFso, *objNls, globals::sVorlagenPfad,
                                              globals::sVorlagenName, globals::sVorlagenDatei, sMeldung);
  if (wrong == TemplateInput::None) return true;
  m_window->setFocus(wrong == TemplateInput::Folder ? "frmPath" : "frmNormal");
  zeigeMeldung(sMeldung);
  return false;
}

bool frmVorlagenAuswahl::leseBefehle() {
  clsPPStrings ini(m_services.profile);
  m_exchangeSettings = ExchangeSettings{};
  if (::leseBefehle(ini, globals::sIniDatei, *objNls, m_exchangeSettings, sMeldung)) return true;
  schreibeLog(sMeldung);
  zeigeMeldung(sMeldung);
  return false;
}

// ---- Sheet-name map, documents ----

bool frmVorlagenAuswahl::richteBlattnamenEin(bool bToLog) {
  objIni = std::make_unique<clsPPStrings>(m_services.profile);
  sRepl = {SheetNamePair{}};
  if (globals::bPerFormnummer) return true;
  versteckeMeldung();
  if (leseBlattnamen(*objIni, globals::sIniDatei, *objNls, sRepl, sMeldung)) return true;
  gebeMeldungAus(bToLog);
  return false;
}

bool frmVorlagenAuswahl::leseOrdnerListe() {
  BatchFolders folders(m_services, *objNls, *m_observer);
  const bool found = folders.leseOrdnerListe(*objIni, globals::sIniDatei, globals::bIniFehlt);
  sMeldung = folders.sMeldung;
  colDateien = folders.colDateien;
  return found;
}

bool frmVorlagenAuswahl::verarbeiteDokumente() {
  sMeldung.clear();
  DocumentProcessing::Run run;
  run.sVorlagenDatei = globals::sVorlagenDatei;
  run.bAutoRun = globals::bAutoRun;
  run.bCpyCust = m_window->value("chkCpyCust") == 1;
  run.bRepCust = m_window->value("optCpyCust(0)") == 1;
  m_runPage.clear();
  const std::unique_ptr<RunPage> page =
      run.bAutoRun ? RunPage::ifAsked(*objIni, globals::sIniDatei, *objNls, m_services, *globals::objDraft,
                                      {globals::sVorlagenDatei, globals::bPerFormnummer, globals::sSubData})
                   : nullptr;
  run.guard = page.get();
  DocumentProcessing processing(*globals::objDraft, *globals::objSolidEdge, *objNls, *m_observer);
  const bool done = processing.verarbeiteDokumente(run, *colDateien, sRepl);
  if (page) skipOnFailure([&] { m_runPage = page->finish(); });
  return done;
}

// ---- Messages and texts ----

void frmVorlagenAuswahl::gebeMeldungAus(bool bToLog) {
  if (bToLog) {
    schreibeLog(sMeldung);
  } else {
    m_observer->tellUser({sMeldung});
  }
}

void frmVorlagenAuswahl::zeigeMeldungsfenster(const std::string& text, platform::MessageIcon icon) {
  platform::MessageBoxRequest request;
  request.text = text;
  request.icon = icon;
  m_window->showMessage(request);
}

void frmVorlagenAuswahl::zeigeMeldung(const std::string& text) {
  m_observer->showStatus(text);
}

void frmVorlagenAuswahl::versteckeMeldung() {
  m_observer->clearStatus();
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
