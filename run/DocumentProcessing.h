#pragma once

#include <cstdint>
#include <string>

#include "exchange/SheetNameMap.h"
#include "solidedge/automation/Automation.h"
#include "support/clsDirectory.h"

class clsNlsConv;
class clsSolidEdge;
class clsSolidEdgeDraft;
class DraftGuard;
class RunObserver;

// The per-document processing of a run: opens the template, checks it against the matching mode, sets
// the engine up with it and lets it exchange each document of the run; the template is closed without
// saving on every way out. The matching mode is the engine's.
class DocumentProcessing {
 public:
  struct Run {
    std::string sVorlagenDatei;   // the template file
    bool bAutoRun = false;        // batch: the documents are paths; interactive: one empty entry, the active
                                  // document
    bool bCpyCust = false;        // the engine copies custom properties ...
    bool bRepCust = false;        // ... replacing same-named ones
    DraftGuard* guard = nullptr;  // batch: wraps each draft (see DraftGuard); none: the drafts as they come
  };

  DocumentProcessing(clsSolidEdgeDraft& objDraft, clsSolidEdge& objSolidEdge, clsNlsConv& objNls,
                     RunObserver& observer);

  // True when the document loop ran to its end (in a batch whatever became of each document). False when
  // the template could not be opened (logged and shown with the reason), a check ended the run, the user
  // declined after the duplicate form numbers, the document of an interactive run failed, or an unexpected
  // failure ("modMain.RunErr") stopped the processing. New names of sRepl that the template lacks are
  // cleared.
  bool verarbeiteDokumente(const Run& run, const PathList& colDateien, SheetNameMap& sRepl);

 private:
  bool oeffneVorlageUndTauscheAus(const Run& run, const PathList& colDateien, SheetNameMap& sRepl);
  bool oeffneVorlage(const Run& run);
  bool pruefeNeueBlattnamen(SheetNameMap& sRepl);
  bool vorlageHatBlatt(const std::string& sName);  // exactly, letter case included
  bool pruefeFormnummern();
  bool tauscheAus(const Run& run, const PathList& colDateien, SheetNameMap& sRepl);
  void schliesseVorlage();

  clsSolidEdgeDraft& m_objDraft;
  clsSolidEdge& m_objSolidEdge;
  clsNlsConv& m_objNls;
  RunObserver& m_observer;
  solidedge::Variant objVorlage;
  solidedge::Variant objBlatt;
};
