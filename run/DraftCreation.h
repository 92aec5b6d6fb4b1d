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

// The set-up of one exchange: what a run hands its exchange object besides the connection.
struct ExchangeSetup {
  bool bCpyCust = false;        // copy the template's custom properties ...
  bool bRepCust = false;        // ... replacing same-named ones
  bool bPerFormnummer = false;  // match by form number, else by the sheet-name map
  std::shared_ptr<clsNlsConv> objNls;
  std::shared_ptr<clsSystem3> objSystem;
  std::shared_ptr<RunObserver> observer;  // may be empty: messages then go to the log
  ExchangeSettings settings;
};

// The run's exchange object, connected to Solid Edge (attached, or started when none runs) and given its
// set-up and the major version of the application it reached. None when it cannot connect; sMeldung then
// holds "Error during init of clsSolidEdgeDraft: " and the connection's error text.
std::unique_ptr<clsSolidEdgeDraft> erstelleDraft(std::shared_ptr<solidedge::Host> host,
                                                 const platform::Services& services,
                                                 const ExchangeSetup& setup, std::string& sMeldung);
