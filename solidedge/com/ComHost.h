#pragma once

#include <memory>

#include "solidedge/automation/Host.h"
#include "solidedge/com/ComApartment.h"

namespace solidedge::com {

// Reaches an application through COM: attach finds the running one in the running object table
// (CLSIDFromProgID + GetActiveObject), start creates one as a local server (CoCreateInstance). Both fail
// with the HRESULT and the system's text.
class ComHost : public Host {
 public:
  explicit ComHost(std::shared_ptr<ComApartment> apartment);

  ObjectRef attach(std::string_view progId) override;
  ObjectRef start(std::string_view progId) override;

 private:
  std::shared_ptr<ComApartment> m_apartment;
};

}  // namespace solidedge::com
