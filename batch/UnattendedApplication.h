#pragma once

#include <string>
#include <vector>

#include "solidedge/automation/Variant.h"

// Switches the application's prompts and screen updates off for an unattended run, as the public batch
// samples do (DisplayAlerts, Interactive and ScreenUpdating false, DelayCompute true), and puts the values
// read before back when it goes, on every way out. A setting the application does not have, or will not
// take, is left as it is; restoring ignores failures (the application may be gone).
class UnattendedApplication {
 public:
  explicit UnattendedApplication(solidedge::Variant application);
  ~UnattendedApplication();
  UnattendedApplication(const UnattendedApplication&) = delete;
  UnattendedApplication& operator=(const UnattendedApplication&) = delete;

 private:
  struct Earlier {
    std::string name;
    solidedge::Variant value;
  };

  solidedge::Variant m_application;
  std::vector<Earlier> m_changed;  // in the order set, put back in reverse
};
