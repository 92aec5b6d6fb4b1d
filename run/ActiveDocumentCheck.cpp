#include "run/ActiveDocumentCheck.h"

#include "exchange/DraftObjects.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "run/RunFailure.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "support/Functions.h"
#include "support/clsNlsConv.h"

namespace ids = solidedge::ids;

std::string pruefeAktivesDokument(clsSolidEdgeDraft& objDraft, platform::FileSystem& files,
                                  const std::string& sVorlagenDatei, clsNlsConv& objNls) {
  std::string sBefund;
  const auto failure = catchRunFailure([&] {
    const solidedge::Variant& application = objDraft.objSeApp;
    // The order matters: with no document open, the later branches, which ask about the active
    // document, are not reached.
    if (objDraft.getDocCount() <= 0) {
      sBefund = objNls.text("clsSed.noDocOpen");
    } else if (application.get(ids::application::ActiveDocumentType).asInt() != ids::documentType::Draft) {
      sBefund = objNls.text("clsSed.noDraft");
    } else if (files.sameFile(application.get(ids::application::ActiveDocument).get("FullName").asText(),
                              sVorlagenDatei)) {
      sBefund = objNls.text("modMain.ActEqTemplate");
    }
  });
  if (!failure) return sBefund;
  sBefund =
      objNls.text("modMain.RunErr", {"Solid Edge", std::to_string(failure->number), failure->description});
  schreibeLog(sBefund);
  return sBefund;
}
