#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/CommandEffects.h"
#include "exchange/DraftOutcome.h"
#include "exchange/DraftStageObserver.h"
#include "exchange/ExchangeSettings.h"
#include "exchange/NorlekSchriftfeld.h"
#include "exchange/SheetNameMap.h"
#include "exchange/TextField.h"
#include "platform/Services.h"
#include "solidedge/automation/Automation.h"

class clsSolidEdge;
class clsSEEigenschaften;
class clsFileString;
class clsSystem3;
class clsNlsConv;
class RunObserver;

// The engine that exchanges the background sheets of drafts for those of a template. One object serves
// a whole run: it connects to Solid Edge at construction, takes the marked template once, and then one
// document after another. Texts come from the language service given by setNls, pauses from the
// clsSystem3 given by setSystem; both must be given before any operation that reports or pauses. The
// user sees an interactive run through the RunObserver given by setObserver (progress, messages, pending
// events during pauses); without one, messages go to the log.
class clsSolidEdgeDraft {
 public:
  clsSolidEdgeDraft(std::shared_ptr<solidedge::Host> host, const platform::Services& services);
  ~clsSolidEdgeDraft();
  clsSolidEdgeDraft(const clsSolidEdgeDraft&) = delete;
  clsSolidEdgeDraft& operator=(const clsSolidEdgeDraft&) = delete;

  // True when no application could be reached at construction; getError then tells why.
  bool constructionFailed() const;

  void setSystem(std::shared_ptr<clsSystem3> pSystem);
  void setNls(std::shared_ptr<clsNlsConv> pClsNls);
  void setObserver(std::shared_ptr<RunObserver> pObserver);
  void setCpyCust(bool pCpy);
  // Background sheets match by form number, else by the sheet-name map (the default).
  void setPerFormnummer(bool pPerFormnummer);
  bool getPerFormnummer() const;
  // The major version of the connected Solid Edge, which picks the view commands; 0 until given.
  void setSeHauptversion(std::int32_t pVersion);
  // Who looks at each batch draft before and after its exchange; none by default.
  void setStageObserver(std::shared_ptr<DraftStageObserver> observer);
  void setRepCust(bool pRep);
  // The command numbers, pauses and effect wait; the defaults until given.
  void setSettings(const ExchangeSettings& settings);
  // A replaced background sheet takes the name of the template sheet it got (off by default).
  void setRenameSheets(bool rename);
  const std::string& getError() const;
  // Failures pass to the caller.
  std::int32_t getDocCount();

  // Takes the opened template and marks the texts of its background sheets; the document that had the
  // focus gets it back. Always true; failures of remembering or re-activating pass to the caller.
  bool setTemplate(const solidedge::Variant& pVorlage);
  // Collects the names of the template's blocks; true when it has blocks and they were collected.
  bool getNewBlocks(const solidedge::Variant& pDoc);
  // Exchanges the background sheets of one draft: the file sDokument (batch run: opened, saved when
  // changed, closed) or, with an empty path, the active document.
  bool ersetzeHintergrundblaetter(const std::string& sNeueVorlage, SheetNameMap& sRepl, bool& pbAutoRun,
                                  std::string& sDokument);
  // What the last ersetzeHintergrundblaetter made of its draft.
  const DraftOutcome& lastOutcome() const;

  // Title-block properties in the property set "Custom". An empty SEDraftDatei takes the active document
  // and receives it.
  bool anlegenNorlekSchriftfeldProperties(const NorlekSchriftfeldWerte& werte,
                                          solidedge::Variant& SEDraftDatei);
  bool leseNorlekSchriftfeldProperties(NorlekSchriftfeldFelder felder, solidedge::Variant& SEDraftDatei);
  bool schreibeNorlekSchriftfeldProperties(NorlekSchriftfeldFelder felder, solidedge::Variant& SEDraftDatei);

  solidedge::Variant objSeApp;

 private:
  // set-up
  void markiereVorlagenObjekte();
  void markiereObjekt();
  void gebeMeldungAus(bool bAutoRun);
  std::int32_t liesHauptversion();
  void bereiteAnsichtVor(const solidedge::Variant& dokument, std::int32_t lHauptversion);
  void aktiviereUndBereiteVor(const solidedge::Variant& dokument);
  void aktiviere(const solidedge::Variant& dokument);
  void nimmAlsBefehlsDokument(const solidedge::Variant& dokument);
  bool istBefehlsDokumentAktiv();
  void stelleBefehlsDokumentAktiv();
  std::string sprachText(const std::string& sKey, const std::vector<std::string>& inserts);
  void logText(const std::string& sKey);
  void logText(const std::string& sKey, const std::vector<std::string>& inserts);
  void pause();
  CommandEffects wirkungen();
  void startViewCommand(const solidedge::Variant& dokument, std::int32_t lCommand, const std::string& sRolle,
                        std::int32_t lSectionType);

  // sheet transfer
  bool pruefeBlattGroesse(std::string& sText);
  bool pruefeFormnummer();
  bool pruefeBlattName(bool bAutoRun);
  void uebernimmVorlagenBlatt();
  void leereZwischenablage();
  bool getNewData();
  bool repOldData(bool bEinfuegen);
  void meldeRepOldDataFehler(const solidedge::Failure& failure);
  bool fuegeHintergrundBlattHinzu();
  bool draftHatBlatt(const std::string& sName);
  void uebernimmBlattEinrichtung();
  std::vector<solidedge::Variant> schalteVerborgeneLayerEin();
  std::vector<solidedge::Variant> macheVerborgeneObjekteSichtbar();
  void stelleMarkierteObjekteWiederHer();
  void stelleObjektAusSatzWiederHer(const solidedge::Variant& satz);
  void selectAllAndPause();
  void selectAllAndStartCommand(std::int32_t lCommand, std::size_t lAuswahl);
  void startCommand(std::int32_t lCommand);
  void startCommandAndPause(std::int32_t lCommand);

  // replacement
  bool oeffneDokument(const std::string& sDokument, solidedge::Variant& geoeffnet);
  solidedge::Variant aktivesDokument();
  bool pruefeDokument(const solidedge::Variant& dokument, bool pbAutoRun, const std::string& sNeueVorlage);
  bool istVorlage(const std::string& sFullName, const std::string& sNeueVorlage);
  std::string dokumentKontext();
  void loescheVorlagenBloecke();
  void ersetzeBlatt(const SheetNameMap& sRepl, bool pbAutoRun);
  void meldeBlattErgebnis(const std::string& sBlattName, const SheetNameMap& sRepl, std::int32_t lZeile);
  std::string laengenText(const solidedge::Variant& vLaenge);
  void fuegeBlaetterEin(const SheetNameMap& sRepl);
  void fuegeBlattEin(const std::string& sGrund);
  void schreibeVorlagenName(const std::string& sNeueVorlage);
  void schliessendeAnsicht();
  bool beendeStapelDokument();
  bool beendeDokument(bool bErgebnis, solidedge::Variant& geoeffnet);
  void renameReplacedSheets();
  void zeigeFortschrittMaximum(std::int32_t lMaximum);
  void zeigeFortschritt();

  // properties
  bool copyCustom();

  // title block
  void nimmAktivesDokument(solidedge::Variant& SEDraftDatei);
  const clsSEEigenschaften& eigenschaften() const;
  std::string lieferePropertieMitAlternative(const solidedge::Variant& SEDraftDatei,
                                             const std::string& sPropertySet, const std::string& sName,
                                             const std::string& sAlternative);

  std::unique_ptr<clsSolidEdge> objSeVerbindung;
  std::unique_ptr<clsSEEigenschaften> objEigenschaften;
  solidedge::Variant objVorlage;
  solidedge::Variant objDraftDokument;
  solidedge::Variant objDraftBlatt;
  solidedge::Variant objVorlagenBlatt;
  solidedge::Variant objElement;
  solidedge::Variant objAuswahl;
  std::vector<std::string> sBlockNamen{std::string()};
  bool bErsetzen = false;
  std::unique_ptr<clsFileString> objFileString;
  std::shared_ptr<clsSystem3> objSystem;
  std::string sZielBlatt;
  std::int32_t lFormNr = 0;
  std::string sMeldung;
  std::shared_ptr<clsNlsConv> objNls;
  std::vector<std::string> sInserts;
  bool bGeaendert = false;
  std::string sGroessenMeldung;
  std::string sError;
  bool bCpyCust = false;
  bool bPerFormnummer = false;
  std::int32_t lSeHauptversion = 0;
  bool bRepCust = false;
  bool m_renameSheets = false;

  platform::Services m_services;
  ExchangeSettings m_settings;
  // What the last copy of a template sheet took: what the paste must bring.
  SheetContent m_kopiert;
  std::shared_ptr<RunObserver> m_observer;
  std::shared_ptr<DraftStageObserver> m_stageObserver;
  solidedge::Variant m_einheiten;  // units of measure of the draft in hand
  // The document that selections and commands act on, and its full name: they act on the active
  // document, which another program may change at any pause.
  solidedge::Variant m_befehlsDokument;
  std::string m_sBefehlsDokument;
  // Why the template sheet in hand could not be copied or put in place; empty when nothing failed.
  std::optional<solidedge::Failure> m_blattFehler;
  // The draft's path until the "document" line has named it: failure lines before it name the draft.
  std::string m_sDokumentPfad;
  bool m_bDokumentGenannt = false;
  bool m_constructionFailed = false;
  DraftOutcome m_outcome;
  // Why the template sheet in hand matched or was refused, for the outcome; the draft sheet's lengths as
  // the last size test read them.
  std::string m_sBlattGrund;
  double m_dDraftBreite = 0;
  double m_dDraftHoehe = 0;
};
