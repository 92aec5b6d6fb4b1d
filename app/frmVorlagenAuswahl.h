#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/ExchangeSettings.h"
#include "exchange/RunObserver.h"
#include "exchange/SheetNameMap.h"
#include "platform/Services.h"
#include "platform/Toolkit.h"
#include "solidedge/automation/Automation.h"
#include "support/clsDirectory.h"

class clsNlsConv;
class clsFileString;
class clsPPStrings;
class ProgramStart;
class WindowRunObserver;

// What the composition root knows of the running program.
struct WindowEnvironment {
  std::string applicationFolder;  // folder of the executable, without a closing separator
  std::string commandLine;        // argument text without the program's own name
  int major = 0;
  int minor = 0;
  int revision = 0;
};

// The main window: start-up, its small handlers, the settings, and the interactive and batch runs.
// Talks to its controls only through services.window. A run runs to its end inside its button's
// handler; while it runs, a further click on cmdStart or cmdAuto is ignored and a close (cmdCancel or the
// window's close button) is deferred until the run has ended.
class frmVorlagenAuswahl : public platform::WindowHandlers {
 public:
  // services.window is the toolkit; host reaches Solid Edge for the runs.
  frmVorlagenAuswahl(const platform::Services& services, std::shared_ptr<solidedge::Host> host,
                     WindowEnvironment environment);
  ~frmVorlagenAuswahl() override;
  frmVorlagenAuswahl(const frmVorlagenAuswahl&) = delete;
  frmVorlagenAuswahl& operator=(const frmVorlagenAuswahl&) = delete;

  void onLoad() override;
  void onClick(const std::string& control) override;
  void onKeyPress(const std::string& control, std::int32_t& keyAscii) override;
  void onFilesDropped(const std::string& control, const std::vector<std::string>& paths) override;
  // During a run the close is only noted (runUnderway() stays true): the toolkit keeps the window open,
  // and the window closes itself through Toolkit::close once the run has ended.
  void onClose() override;

  // State of the last run, for observers.
  bool runUnderway() const { return m_runUnderway; }
  const SheetNameMap& sheetNameMap() const { return sRepl; }
  std::vector<std::string> documentList() const;

 private:
  enum class RunKind { Interactive, Batch };

  // Start-up and close
  void ladeFenster();
  bool erstelleSprachtexte(const ProgramStart& start);
  void richteLogEin();
  void waehleSprache();
  void setzeSteuerelementTexte();
  void leseEinstellungen();
  void pruefeKonfigurationsdatei(const ProgramStart& start);
  void schliesseFenster();  // deferred while a run is under way
  void fuehreSchliessschritteAus();
  void speichereEinstellungen();

  // Small handlers
  void chkFormClick();
  void cmdLogClick();

  // Runs: starteLauf runs one of the two bodies and then the end-of-run steps, on every way out.
  void starteLauf(RunKind kind);
  void cmdStartClick();
  void cmdAutoClick();
  bool pruefeSolidEdge();  // false: the run ends at once; a failed check shows on the message line
  bool bestaetigeAustausch(RunObserver::Answer defaultAnswer);
  bool erstelleDraft();
  void beendeLauf(RunKind kind);
  void meldeUnvollstaendigesLog();
  bool bereiteLaufVor();
  bool pruefeVorlage();
  bool leseBefehle();

  // A fresh configuration reader and map, read from [Sheetnames] unless sheets go by form number; false
  // once the failure to read it is reported (to the log with bToLog, else in a message box).
  bool richteBlattnamenEin(bool bToLog);
  // The batch's drafts into colDateien; false with the reason in sMeldung.
  bool leseOrdnerListe();
  // The run's documents with the run's engine and connection.
  bool verarbeiteDokumente();

  // Messages and texts
  void gebeMeldungAus(bool bToLog);
  void zeigeMeldungsfenster(const std::string& text, platform::MessageIcon icon);
  void zeigeMeldung(const std::string& text);  // on the message line frmErr
  void versteckeMeldung();
  bool meldungSichtbar();
  std::string nls(const std::string& sKey, const std::vector<std::string>& inserts = {});
  std::vector<std::string> datumUndZeit();

  platform::Services m_services;
  std::shared_ptr<platform::Toolkit> m_window;
  std::shared_ptr<solidedge::Host> m_host;
  WindowEnvironment m_environment;
  std::shared_ptr<WindowRunObserver> m_observer;  // the window as the runs see it

  std::string sVersion;
  std::string sVersionText;
  std::shared_ptr<clsNlsConv> objNls;
  std::unique_ptr<clsFileString> objFileString;

  // Per run
  std::int32_t lSeProzesse = 0;
  SheetNameMap sRepl{SheetNamePair{}};
  std::string sMeldung;
  std::string sHinweis;
  std::unique_ptr<clsPPStrings> objIni;
  std::shared_ptr<PathList> colDateien;
  ExchangeSettings m_exchangeSettings;  // [Commands] of Sorvane.ini; the window keeps the usual pauses
  std::string m_runPage;                // the batch run's page, when the configuration asked for one

  bool m_runUnderway = false;
  bool m_closeDeferred = false;
  bool m_closed = false;
  bool m_settingsRead = false;
};
