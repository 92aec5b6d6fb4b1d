#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <oaidl.h>

#include "edgesim/FaultList.h"
#include "edgesim/Instance.h"
#include "solidedge/automation/Member.h"

namespace edgesim::com {

// Member and parameter names that reach EdgeSim through COM get DISPIDs of their own, above every
// dispatch identifier of the member tables, so a call made by name arrives as that name.
class NameRegistry {
 public:
  static constexpr DISPID firstId = 0x20000;

  DISPID idOf(const std::string& name);  // the same id for names that differ only in ASCII case
  const std::string* nameOf(DISPID id) const;

 private:
  std::vector<std::string> m_names;
};

// What every COM object of one EdgeSim server shares: the instance, the names, the busy rules and the
// count of client connections that decides the end of a server that COM started.
class ServerContext {
 public:
  ServerContext(std::shared_ptr<Instance> instance, bool endWithLastClient);

  Instance& instance() { return *m_instance; }
  NameRegistry& names() { return m_names; }
  // Calls these rules match are answered with RPC_E_CALL_REJECTED, as a busy application does.
  FaultList& busy() { return m_busy; }

  void connectionAdded();
  void connectionReleased();
  // After each call: the journal is not kept (nobody reads it here), and a quit application ends the
  // server's message loop once the answer is out.
  void afterCall();

  // The application object handed to COM, so that the same one goes out whenever the model gives it.
  IDispatch* applicationDispatch() const { return m_application; }
  void setApplicationDispatch(IDispatch* application) { m_application = application; }

 private:
  std::shared_ptr<Instance> m_instance;
  bool m_endWithLastClient;
  NameRegistry m_names;
  FaultList m_busy;
  long m_connections = 0;
  IDispatch* m_application = nullptr;  // owned by the server
};

}  // namespace edgesim::com
