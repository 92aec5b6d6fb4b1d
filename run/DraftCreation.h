#pragma once

#include <memory>
#include <string>

#include "exchange/ExchangeSettings.h"
#include "platform/Services.h"
#include "solidedge/automation/Automation.h"

class clsNlsConv;
class clsSolidEdgeDraft;
class clsSystem3;
class RunObserver;

// What a run hands its exchange object besides the connection.
struct DraftCompanions {
  bool bCpyCust = false;  // copy the template's custom properties ...
  bool bRepCust = false;  // ... replacing same-named ones
  std::shared_ptr<clsNlsConv> objNls;
  std::shared_ptr<clsSystem3> objSystem;
  std::shared_ptr<RunObserver> observer;  // may be empty: messages then go to the log
  ExchangeSettings settings;
};

// The run's exchange object, connected to Solid Edge (attached, or started when none runs) and given its
// companions. None when it cannot connect; sMeldung then holds "Error during init of clsSolidEdgeDraft: "
// and the connection's error text.
std::unique_ptr<clsSolidEdgeDraft> erstelleDraft(std::shared_ptr<solidedge::Host> host,
                                                 const platform::Services& services,
                                                 const DraftCompanions& companions, std::string& sMeldung);
