#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <windows.h>

#include "platform/win32/Win32ProcessService.h"
#include "solidedge/automation/ApplicationStart.h"
#include "solidedge/automation/Host.h"
#include "solidedge/automation/MemberNames.h"
#include "solidedge/com/ComApartment.h"

namespace solidedge::com {

// Reaches an application through COM: attach finds the running one in the running object table
// (CLSIDFromProgID + GetActiveObject), start creates one as a local server (CoCreateInstance). Both fail
// with the HRESULT and the system's text.
//
// A start is bounded by `activationLimit`: COM itself waits minutes for a server that never registers its
// class object (or does not start at all while a fresh Wine prefix settles). A server this start made that
// is not reachable by then is ended and started once more (startOnceMore).
class ComHost : public Host {
 public:
  explicit ComHost(std::shared_ptr<ComApartment> apartment,
                   std::chrono::milliseconds activationLimit = solidedge::activationLimit);

  ObjectRef attach(std::string_view progId) override;
  ObjectRef start(std::string_view progId) override;
  void setMemberNotes(std::function<void(const std::string&)> notes) override;

  // The process of the application last attached or started, by which a caller can end one that stops
  // answering; 0 when it cannot be told (no registered local server program, or several of them run).
  std::uint32_t applicationProcessId() const { return m_applicationProcessId; }

 private:
  ObjectRef startOnce(const CLSID& id);
  ObjectRef startServerOfLostClass(const CLSID& id, HRESULT created);
  // Ends the processes of the class's server program that were not running `before`.
  void endStartedServers(const std::wstring& program, const std::set<std::uint32_t>& before);

  std::shared_ptr<ComApartment> m_apartment;
  std::chrono::milliseconds m_activationLimit;
  std::shared_ptr<MemberNames> m_names = std::make_shared<MemberNames>();
  platform::win32::Win32ProcessService m_processes;
  std::uint32_t m_applicationProcessId = 0;
};

}  // namespace solidedge::com
