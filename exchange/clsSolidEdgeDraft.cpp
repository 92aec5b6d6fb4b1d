#include "exchange/clsSolidEdgeDraft.h"

#include <cstdlib>
#include <utility>

#include "exchange/DraftObjects.h"
#include "exchange/RunObserver.h"
#include "solidedge/clsSEEigenschaften.h"
#include "solidedge/clsSolidEdge.h"
#include "support/Functions.h"
#include "support/clsFileString.h"
#include "support/clsNlsConv.h"
#include "support/clsSystem3.h"

using solidedge::Failure;
using solidedge::Variant;
namespace ids = solidedge::ids;

// An unreachable application does not throw here: sError takes the connection's text,
// constructionFailed turns true and objEigenschaften stays null, so callers must ask before using
// the object.
clsSolidEdgeDraft::clsSolidEdgeDraft(std::shared_ptr<solidedge::Host> host,
                                     const platform::Services& services)
    : m_services(services) {
  objSeVerbindung = std::make_unique<clsSolidEdge>(std::move(host), services);
  objSeApp = objSeVerbindung->liefereSolidEdgeApplication();
  if (objSeApp.isNothing()) {
    sError = objSeVerbindung->getError();
    m_constructionFailed = true;
    return;
  }
  objEigenschaften = std::make_unique<clsSEEigenschaften>(services);
}

// Handing the application back is the connection's release; it comes after every reference into it.
clsSolidEdgeDraft::~clsSolidEdgeDraft() {
  objSystem.reset();
  m_observer.reset();
  objVorlage = Variant();
  objEigenschaften.reset();
  objSeApp = Variant();
  objSeVerbindung.reset();
  objNls.reset();
}

bool clsSolidEdgeDraft::constructionFailed() const {
  return m_constructionFailed;
}

void clsSolidEdgeDraft::setSystem(std::shared_ptr<clsSystem3> pSystem) {
  objSystem = std::move(pSystem);
}
void clsSolidEdgeDraft::setNls(std::shared_ptr<clsNlsConv> pClsNls) {
  objNls = std::move(pClsNls);
}
void clsSolidEdgeDraft::setObserver(std::shared_ptr<RunObserver> pObserver) {
  m_observer = std::move(pObserver);
}
void clsSolidEdgeDraft::setCpyCust(bool pCpy) {
  bCpyCust = pCpy;
}
void clsSolidEdgeDraft::setPerFormnummer(bool pPerFormnummer) {
  bPerFormnummer = pPerFormnummer;
}
bool clsSolidEdgeDraft::getPerFormnummer() const {
  return bPerFormnummer;
}
void clsSolidEdgeDraft::setSeHauptversion(std::int32_t pVersion) {
  lSeHauptversion = pVersion;
}
void clsSolidEdgeDraft::setStageObserver(std::shared_ptr<DraftStageObserver> observer) {
  m_stageObserver = std::move(observer);
}
void clsSolidEdgeDraft::setRepCust(bool pRep) {
  bRepCust = pRep;
}
void clsSolidEdgeDraft::setSettings(const ExchangeSettings& settings) {
  m_settings = settings;
}
const std::string& clsSolidEdgeDraft::getError() const {
  return sError;
}

std::int32_t clsSolidEdgeDraft::getDocCount() {
  return objSeApp.get(ids::application::Documents).get(ids::documents::Count).asInt();
}

bool clsSolidEdgeDraft::setTemplate(const Variant& pVorlage) {
  Variant vorherAktiv;
  if (getDocCount() != 0) vorherAktiv = objSeApp.get(ids::application::ActiveDocument);
  objVorlage = pVorlage;
  markiereVorlagenObjekte();
  if (!vorherAktiv.isNothing()) vorherAktiv.call("Activate");
  return true;
}

// The first failure ends the marking silently; what was marked keeps its marks.
void clsSolidEdgeDraft::markiereVorlagenObjekte() {
  solidedge::ignoreFailure([&] {
    objVorlage.call(ids::draft::Activate);
    bereiteAnsichtVor(objVorlage, lSeHauptversion);
    objVorlage.get(ids::draft::ActiveSheet).call(ids::sheet::Activate);
    for (const Variant& blatt : draft::backgroundSheets(objVorlage).items()) {
      blatt.call(ids::sheet::Activate);
      for (const Variant& objekt : blatt.get(ids::sheet::DrawingObjects).items()) {
        objElement = objekt;
        markiereObjekt();
      }
    }
  });
  objElement = Variant();
}

// The mark keeps the text and the flag, which the paste into a draft loses; "|1" or "|0" ends it.
// Objects of a kind without text, or without attribute sets to hold the mark, are passed over.
void clsSolidEdgeDraft::markiereObjekt() {
  const std::string sText = draft::objectText(objElement).value_or(std::string());
  if (sText.empty()) return;
  const auto saetze =
      solidedge::unlessMissing([&] { return objElement.get(ids::drawingObject::AttributeSets); });
  if (!saetze) return;
  saetze->call("Add", draft::markSet);
  const Variant neuerSatz = draft::item(*saetze, draft::count(*saetze));
  neuerSatz.call("Add", draft::markAttribute, ids::attributeType::Text);
  const bool bSichtbar = draft::objectVisible(objElement).value_or(true);
  draft::item(neuerSatz, draft::count(neuerSatz)).put("Value", sText + (bSichtbar ? "|1" : "|0"));
  draft::setObjectVisible(objElement, true);
}

bool clsSolidEdgeDraft::getNewBlocks(const Variant& pDoc) {
  bool bErgebnis = false;
  sBlockNamen.assign(1, std::string());
  try {
    const Variant bloecke = pDoc.get(ids::draft::Blocks);
    const std::int32_t lAnzahl = bloecke.get(ids::blocks::Count).asInt();
    if (lAnzahl > 0) {
      sBlockNamen.assign(static_cast<std::size_t>(lAnzahl) + 1, std::string());
      std::size_t slot = 0;
      for (const Variant& block : bloecke.items()) {
        if (slot + 1 >= sBlockNamen.size()) throw Failure(9, "Subscript out of range");
        sBlockNamen[slot++] = block.get(ids::block::Name).asText();
      }
      bErgebnis = true;
    }
  } catch (const Failure& failure) {
    sError = "getNewBlocks(): " + solidedge::failureText(failure);
    logText("clsSed.methodFail", {sError});
  }
  return bErgebnis;
}

// The whole number before the first "." of the version text.
std::int32_t clsSolidEdgeDraft::liesHauptversion() {
  const std::string sVersion = objSeApp.get(ids::application::Version).asText();
  const std::string sHaupt = sVersion.substr(0, sVersion.find('.'));
  char* ende = nullptr;
  const long lHaupt = std::strtol(sHaupt.c_str(), &ende, 10);
  if (sHaupt.empty() || *ende != '\0') throw Failure(solidedge::codes::typeMismatch, "Type mismatch");
  return static_cast<std::int32_t>(lHaupt);
}

// Lets the system activate a background sheet of the document and select its content.
void clsSolidEdgeDraft::bereiteAnsichtVor(const Variant& dokument, std::int32_t lHauptversion) {
  if (lHauptversion < 16) {
    startViewCommand(dokument, m_settings.commands.backgroundView, "background view",
                     ids::sectionType::Background);
  } else {
    draft::firstSheetOf(draft::backgroundSection(dokument)).call(ids::sheet::Activate);
  }
}

void clsSolidEdgeDraft::aktiviereUndBereiteVor(const Variant& dokument) {
  aktiviere(dokument);
  bereiteAnsichtVor(dokument, liesHauptversion());
}

void clsSolidEdgeDraft::aktiviere(const Variant& dokument) {
  dokument.call(ids::draft::Activate);
  nimmAlsBefehlsDokument(dokument);
}

// Kept apart from the activation so that pruefeDokument can record a document and have it
// activated only if it is not in front already.
void clsSolidEdgeDraft::nimmAlsBefehlsDokument(const Variant& dokument) {
  m_befehlsDokument = dokument;
  m_sBefehlsDokument = dokument.get("FullName").asText();
}

bool clsSolidEdgeDraft::istBefehlsDokumentAktiv() {
  return objSeApp.get(ids::application::ActiveDocument).get("FullName").asText() == m_sBefehlsDokument;
}

// Another program may have made another document active; it is made the active one again, and a
// document that does not become active fails what was to act on it.
void clsSolidEdgeDraft::stelleBefehlsDokumentAktiv() {
  if (m_befehlsDokument.isNothing() || istBefehlsDokumentAktiv()) return;
  m_befehlsDokument.call(ids::draft::Activate);
  if (!istBefehlsDokumentAktiv())
    throw Failure(solidedge::codes::fail, "The document " + m_sBefehlsDokument + " cannot be made active");
}

void clsSolidEdgeDraft::gebeMeldungAus(bool bAutoRun) {
  if (bAutoRun || !m_observer) {
    schreibeLog(sMeldung);
    return;
  }
  m_observer->tellUser({sMeldung});
}

std::string clsSolidEdgeDraft::sprachText(const std::string& sKey, const std::vector<std::string>& inserts) {
  // logText comes through here too, so without a language service even reporting a failure throws.
  if (!objNls) throw solidedge::objectNotSet();
  std::int32_t lRc = 0;
  const SubData vSubData = inserts.empty() ? SubData() : SubData(inserts);
  return objNls->getString(sKey, lRc, vSubData, "Inserts");
}

void clsSolidEdgeDraft::logText(const std::string& sKey) {
  schreibeLog(sprachText(sKey, {}));
}

void clsSolidEdgeDraft::logText(const std::string& sKey, const std::vector<std::string>& inserts) {
  schreibeLog(sprachText(sKey, inserts));
}

void clsSolidEdgeDraft::pause() {
  if (!objSystem) throw solidedge::objectNotSet();
  objSystem->Pause(m_settings.pauseSeconds, [this] {
    if (m_observer) m_observer->runPendingEvents();
  });
}

CommandEffects clsSolidEdgeDraft::wirkungen() {
  return CommandEffects(objSeApp, m_services.clipboard, m_services.clock, m_settings.effectWaitSeconds,
                        [this] {
                          if (m_observer) m_observer->runPendingEvents();
                        });
}

// A view command has taken effect when the document's active sheet is of the section it shows.
void clsSolidEdgeDraft::startViewCommand(const Variant& dokument, std::int32_t lCommand,
                                         const std::string& sRolle, std::int32_t lSectionType) {
  objSeApp.call(ids::application::StartCommand, lCommand);
  wirkungen().expectActiveSection(CommandEffects::commandName(sRolle, lCommand), dokument, lSectionType);
}
