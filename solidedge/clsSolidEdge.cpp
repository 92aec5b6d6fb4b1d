#include "solidedge/clsSolidEdge.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ServiceError.h"
#include "solidedge/SolidEdgeGlobals.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "support/Functions.h"
#include "support/clsFileString.h"

using solidedge::Failure;
using solidedge::ignoreFailure;
using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

constexpr const char* progId = "SolidEdge.Application";

// The state that an attached application gets back; 0 is never restored as such.
constexpr std::int32_t windowStateOnRelease = 2;

// Empty components are kept: "109." gives "109" and "", and a text without a point is its own
// single part.
std::vector<std::string> splitAtPoints(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (std::size_t point = text.find('.'); point != std::string::npos; point = text.find('.', begin)) {
    parts.push_back(text.substr(begin, point - begin));
    begin = point + 1;
  }
  parts.push_back(text.substr(begin));
  return parts;
}

// The i-th component (0-based) as a 32-bit integer; a missing component fails as a bad index.
std::int32_t componentValue(const std::vector<std::string>& parts, std::size_t index) {
  if (index >= parts.size()) throw Failure(solidedge::codes::badIndex, "Subscript out of range");
  return Variant(parts[index]).asInt();
}

}  // namespace

clsSolidEdge::clsSolidEdge(std::shared_ptr<solidedge::Host> host, const platform::Services& services)
    : m_host(std::move(host)), objFileString(std::make_unique<clsFileString>(services)) {
  m_host->setMemberNotes([](const std::string& text) { schreibeLog(text); });
}

// Each statement has its own ignoreFailure, so one refused call does not stop the next and no
// Failure leaves the destructor. An application started here is quit; an attached one keeps
// running and gets its window state back.
clsSolidEdge::~clsSolidEdge() {
  objFileString.reset();
  if (bVerbunden) {
    ignoreFailure([&] { objSeApplication.put(ids::application::DisplayAlerts, true); });
    ignoreFailure([&] { objSeApplication.put(ids::application::Interactive, true); });
    if (bSelbstGestartet) {
      ignoreFailure([&] { objSeApplication.put(ids::application::WindowState, windowStateOnRelease); });
      ignoreFailure([&] { objSeApplication.call(ids::application::Quit); });
    } else {
      ignoreFailure([&] { objSeApplication.put(ids::application::WindowState, lFensterZustand); });
    }
  }
  objSeApplication = Variant();
}

Variant clsSolidEdge::liefereSolidEdgeApplication() {
  sError.clear();
  if (bVerbunden) return objSeApplication;

  objSeApplication = Variant();
  try {
    objSeApplication = Variant(m_host->attach(progId));
    bVerbunden = true;
    bSelbstGestartet = false;
    // Handles its own failures, so a refused window state cannot fall into the catch below and
    // start a second application.
    rememberWindowState();
  } catch (const Failure&) {
    try {
      objSeApplication = Variant(m_host->start(progId));
      bVerbunden = true;
      bSelbstGestartet = true;
    } catch (const Failure& failure) {
      objSeApplication = Variant();
      bVerbunden = false;
      bSelbstGestartet = false;
      sError = solidedge::failureText(failure);
      return Variant();
    }
  }
  readMajorVersion();
  return objSeApplication;
}

void clsSolidEdge::rememberWindowState() {
  ignoreFailure([&] { objSeApplication.call(ids::application::DoIdle); });
  // Separate from DoIdle, whose failure must not prevent the reading. If the reading itself fails,
  // lFensterZustand keeps its value.
  ignoreFailure([&] {
    std::int32_t lZustand = objSeApplication.get(ids::application::WindowState).asInt();
    lFensterZustand = lZustand == 0 ? windowStateOnRelease : lZustand;
  });
}

void clsSolidEdge::readMajorVersion() {
  ignoreFailure([&] {
    std::string sVersion = objSeApplication.get(ids::application::Version).asText();
    // Only the part before the first point counts: "109.00.03" sets 109. A version without a point
    // or with a non-numeric start leaves the global as it was.
    std::size_t point = sVersion.find('.');
    if (point == std::string::npos) return;
    globals::lSeHauptversion = Variant(sVersion.substr(0, point)).asInt();
  });
}

// Connects first if need be. A failure passes to the caller instead of sError, and the flags fall
// only after Quit has succeeded, so that the destructor then makes no calls to the closed
// application.
void clsSolidEdge::schliesseSolidEdgeApplication() {
  Variant application = liefereSolidEdgeApplication();
  application.call(ids::application::Quit);
  bVerbunden = false;
  bSelbstGestartet = false;
}

const std::string& clsSolidEdge::getError() const {
  return sError;
}

// Gives both failure types the same text form; other exceptions pass. sError is not cleared here,
// so callers do that first.
void clsSolidEdge::recordFailure(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    sError = solidedge::failureText(failure);
  } catch (const platform::ServiceError& error) {
    sError = solidedge::failureText(Failure(error.number(), error.description()));
  }
}

void clsSolidEdge::withApplication(const std::function<void(const Variant&)>& operation) {
  sError.clear();
  recordFailure([&] {
    const Variant application = liefereSolidEdgeApplication();
    // An empty application means that the connection failed and sError already holds the reason,
    // which a call through it would replace with 91.
    if (!application.isNothing()) operation(application);
  });
}

void clsSolidEdge::forEachOpenDocument(const Variant& application, const std::string& sZiel, Order order,
                                       const std::function<bool(const Variant&)>& visit) {
  Variant documents = application.get(ids::application::Documents);
  std::int32_t lAnzahl = documents.get(ids::documents::Count).asInt();
  for (std::int32_t step = 0; step < lAnzahl; ++step) {
    std::int32_t position = order == Order::Ascending ? step + 1 : lAnzahl - step;
    Variant document = documents.call(ids::Item, position);
    if (objFileString->convertNachUNC(document.get("FullName").asText()) != sZiel) continue;
    if (!visit(document)) return;
  }
}

Variant clsSolidEdge::findOrOpen(const std::string& DateiName, std::int32_t lTyp) {
  std::string sZiel = objFileString->convertNachUNC(DateiName);
  Variant result;
  withApplication([&](const Variant& application) {
    forEachOpenDocument(application, sZiel, Order::Ascending, [&](const Variant& document) {
      // An open document with the right path but another type is passed over and the search goes
      // on.
      if (document.get("Type").asInt() != lTyp) return true;
      result = document;
      return false;
    });
    if (!result.isNothing()) return;

    Variant documents = application.get(ids::application::Documents);
    documents.call(ids::documents::Open, sZiel);
    // The type is read from the active document, which is taken to be the one just opened. On a
    // mismatch the result stays empty.
    if (application.get(ids::application::ActiveDocumentType).asInt() != lTyp) {
      // A file that is no draft is not left open; other kinds stay open for the user.
      if (lTyp == ids::documentType::Draft) schlieseSolidEdgeDokument(sZiel);
      return;
    }
    result = lTyp == ids::documentType::Part ? documents.call(ids::documents::Open, sZiel)
                                             : application.get(ids::application::ActiveDocument);
  });
  return result;
}

Variant clsSolidEdge::liefereSolidEdgeDraftDokument(const std::string& DateiName) {
  return findOrOpen(DateiName, ids::documentType::Draft);
}

Variant clsSolidEdge::liefereSolidEdgeAssemblyDokument(const std::string& DateiName) {
  return findOrOpen(DateiName, ids::documentType::Assembly);
}

Variant clsSolidEdge::liefereSolidEdgePartDokument(const std::string& DateiName) {
  return findOrOpen(DateiName, ids::documentType::Part);
}

// Saves each open document with this path. The result is true once one was saved, even if a later
// Save fails and sets sError.
bool clsSolidEdge::speichereSolidEdgeDokument(const std::string& DateiName) {
  std::string sZiel = objFileString->convertNachUNC(DateiName);
  sError.clear();
  bool bGespeichert = false;
  recordFailure([&] {
    Variant application = liefereSolidEdgeApplication();
    forEachOpenDocument(application, sZiel, Order::Descending, [&](const Variant& document) {
      document.call("Save");
      bGespeichert = true;
      return true;
    });
  });
  return bGespeichert;
}

bool clsSolidEdge::schlieseSolidEdgeDokument(const std::string& DateiName) {
  std::string sZiel = objFileString->convertNachUNC(DateiName);
  bool bGeschlossen = false;
  withApplication([&](const Variant& application) {
    // Descending, because each Close removes a document from the collection being walked. The
    // false passed to Close gives up unsaved changes.
    forEachOpenDocument(application, sZiel, Order::Descending, [&](const Variant& document) {
      document.call("Close", false);
      bGeschlossen = true;
      return true;
    });
  });
  return bGeschlossen;
}

bool clsSolidEdge::oeffneDokument(const std::string& sDokument) {
  bool bGeoeffnet = false;
  withApplication([&](const Variant& application) {
    // Alerts go off before Open so that no prompt holds it up. They stay off after this method;
    // the destructor turns them on again.
    application.put(ids::application::DisplayAlerts, false);
    application.put(ids::application::Visible, false);
    application.get(ids::application::Documents).call(ids::documents::Open, sDokument);
    bGeoeffnet = true;
  });
  return bGeoeffnet;
}

bool clsSolidEdge::schliesseDokument(const std::string& /*sDokument*/) {
  sError.clear();
  recordFailure(
      [&] { liefereSolidEdgeApplication().get(ids::application::ActiveDocument).call("Close", false); });
  return false;
}

std::string clsSolidEdge::ermittleDokumentTyp() {
  std::string sTyp;
  withApplication([&](const Variant& application) {
    if (application.get(ids::application::Documents).get(ids::documents::Count).asInt() < 1) return;
    switch (application.get(ids::application::ActiveDocumentType).asInt()) {
      case ids::documentType::Part:
        sTyp = "PAR";
        break;
      case ids::documentType::Draft:
        sTyp = "SED";
        break;
      case ids::documentType::Assembly:
        sTyp = "ASM";
        break;
      case ids::documentType::SheetMetal:
        sTyp = "SES";
        break;
      case ids::documentType::Weldment:
        sTyp = "PSM";
        break;
      default:
        break;
    }
  });
  return sTyp;
}

// Gives true at the first of the leading VersionsGenauigkeit components that is lower in the
// document: with precision 1, "108.0" against "109.0" is old. A file without a saved version
// counts as old before the application is asked. Failures, such as a component missing on either
// side, pass to the caller.
bool clsSolidEdge::alteDateiVersion(const std::string& LastSavedVersion, std::int32_t VersionsGenauigkeit) {
  if (LastSavedVersion.empty()) return true;
  std::vector<std::string> dokument = splitAtPoints(LastSavedVersion);
  std::vector<std::string> anwendung =
      splitAtPoints(liefereSolidEdgeApplication().get(ids::application::Version).asText());
  for (std::int32_t i = 0; i < VersionsGenauigkeit; ++i) {
    auto index = static_cast<std::size_t>(i);
    // Comparing as integers puts 99 below 100, which a text comparison would not.
    if (componentValue(dokument, index) < componentValue(anwendung, index)) return true;
  }
  return false;
}
