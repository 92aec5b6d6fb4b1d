#include "run/DraftCreation.h"

#include <utility>

#include "exchange/RunObserver.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "support/clsNlsConv.h"
#include "support/clsSystem3.h"

std::unique_ptr<clsSolidEdgeDraft> erstelleDraft(std::shared_ptr<solidedge::Host> host,
                                                 const platform::Services& services,
                                                 const DraftCompanions& companions, std::string& sMeldung) {
  auto draft = std::make_unique<clsSolidEdgeDraft>(std::move(host), services);
  if (draft->constructionFailed()) {
    sMeldung = "Error during init of clsSolidEdgeDraft: " + draft->getError();
    return nullptr;
  }
  draft->setCpyCust(companions.bCpyCust);
  draft->setRepCust(companions.bRepCust);
  draft->setNls(companions.objNls);
  draft->setSystem(companions.objSystem);
  draft->setObserver(companions.observer);
  draft->setSettings(companions.settings);
  return draft;
}
