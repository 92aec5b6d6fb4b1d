#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Services.h"
#include "solidedge/automation/Automation.h"

class clsFileString;

// One connection to the Solid Edge application, and the document operations on it. Releasing the object
// hands the application back: one it started is quit, one it attached to gets its window state back.
class clsSolidEdge {
 public:
  clsSolidEdge(std::shared_ptr<solidedge::Host> host, const platform::Services& services);
  ~clsSolidEdge();
  clsSolidEdge(const clsSolidEdge&) = delete;
  clsSolidEdge& operator=(const clsSolidEdge&) = delete;

  // The application, or an empty value when none could be reached (getError tells why). Never throws.
  solidedge::Variant liefereSolidEdgeApplication();
  void schliesseSolidEdgeApplication();  // passes failures to the caller
  const std::string& getError() const;

  solidedge::Variant liefereSolidEdgeDraftDokument(const std::string& DateiName);
  solidedge::Variant liefereSolidEdgeAssemblyDokument(const std::string& DateiName);
  solidedge::Variant liefereSolidEdgePartDokument(const std::string& DateiName);
  bool speichereSolidEdgeDokument(const std::string& DateiName);
  bool schlieseSolidEdgeDokument(const std::string& DateiName);
  bool oeffneDokument(const std::string& sDokument);
  bool schliesseDokument(const std::string& sDokument);
  std::string ermittleDokumentTyp();
  bool alteDateiVersion(const std::string& LastSavedVersion, std::int32_t VersionsGenauigkeit);

 private:
  enum class Order { Ascending, Descending };

  void rememberWindowState();
  void readMajorVersion();
  solidedge::Variant findOrOpen(const std::string& DateiName, std::int32_t lTyp);
  // Visits the open documents whose full name in network form is sZiel, at positions read once from the
  // collection's count; visiting stops when `visit` returns false.
  void forEachOpenDocument(const solidedge::Variant& application, const std::string& sZiel, Order order,
                           const std::function<bool(const solidedge::Variant&)>& visit);
  // Runs one operation; a failure of the application or of a platform service stops it and is recorded in
  // sError for getError (nothing is swallowed unseen); anything else passes.
  void recordFailure(const std::function<void()>& operation);
  // Clears sError and runs `operation` on the application when one is reached (else sError tells why);
  // a failure stops it and is recorded in sError.
  void withApplication(const std::function<void(const solidedge::Variant&)>& operation);

  std::shared_ptr<solidedge::Host> m_host;
  std::unique_ptr<clsFileString> objFileString;
  solidedge::Variant objSeApplication;
  bool bVerbunden = false;
  bool bSelbstGestartet = false;
  std::int32_t lFensterZustand = 0;
  std::string sError;
};
