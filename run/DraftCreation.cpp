#include "run/DraftCreation.h"

#include <utility>

#include "exchange/RunObserver.h"
#include "exchange/clsSolidEdgeDraft.h"
#include "solidedge/SolidEdgeGlobals.h"
#include "support/clsNlsConv.h"
#include "support/clsSystem3.h"

std::unique_ptr<clsSolidEdgeDraft> erstelleDraft(std::shared_ptr<solidedge::Host> host,
                                                 const platform::Services& services,
                                                 const ExchangeSetup& setup, std::string& sMeldung) {
  auto draft = std::make_unique<clsSolidEdgeDraft>(std::move(host), services);
  if (draft->constructionFailed()) {
    sMeldung = "Error during init of clsSolidEdgeDraft: " + draft->getError();
    return nullptr;
  }
  draft->setCpyCust(setup.bCpyCust);
  draft->setRepCust(setup.bRepCust);
  draft->setPerFormnummer(setup.bPerFormnummer);
  draft->setSeHauptversion(globals::lSeHauptversion);
  draft->setNls(setup.objNls);
  draft->setSystem(setup.objSystem);
  draft->setObserver(setup.observer);
  draft->setSettings(setup.settings);
  return draft;
}
