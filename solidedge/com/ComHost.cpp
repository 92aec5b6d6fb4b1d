#include "solidedge/com/ComHost.h"

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include "platform/win32/WideText.h"
#include "solidedge/com/ComFailure.h"
#include "solidedge/com/ComObject.h"
#include "solidedge/com/LocalServerProcesses.h"

namespace solidedge::com {

using Microsoft::WRL::ComPtr;

namespace {

// How long a server started here has to put its application in the running object table.
constexpr ULONGLONG serverStartMilliseconds = 30000;

void check(HRESULT result) {
  if (FAILED(result)) throw failureOf(result);
}

CLSID classOf(std::string_view progId) {
  CLSID id{};
  check(CLSIDFromProgID(platform::win32::toWide(progId).c_str(), &id));
  return id;
}

}  // namespace

ComHost::ComHost(std::shared_ptr<ComApartment> apartment) : m_apartment(std::move(apartment)) {}

ObjectRef ComHost::attach(std::string_view progId) {
  const CLSID id = classOf(progId);
  ComPtr<IUnknown> running;
  check(GetActiveObject(id, nullptr, running.GetAddressOf()));
  ComPtr<IDispatch> dispatch;
  check(running.As(&dispatch));
  m_applicationProcessId = theNewOrOnlyProcess({}, processesRunning(m_processes, localServerProgram(id)));
  return std::make_shared<ComObject>(m_apartment, m_names, std::move(dispatch));
}

ObjectRef ComHost::start(std::string_view progId) {
  const CLSID id = classOf(progId);
  const std::wstring program = localServerProgram(id);
  const std::set<std::uint32_t> before = processesRunning(m_processes, program);
  ComPtr<IDispatch> dispatch;
  const HRESULT created = CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                           reinterpret_cast<void**>(dispatch.GetAddressOf()));
  if (created == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)) return startServerOfLostClass(id, created);
  check(created);
  m_applicationProcessId = theNewOrOnlyProcess(before, processesRunning(m_processes, program));
  return std::make_shared<ComObject>(m_apartment, m_names, std::move(dispatch));
}

// COM can keep the class object of a server that was ended (Wine does, until its wineserver goes), and
// hands it out again: every creation fails as with a lost server. The registered server is then started
// here, as COM would start it, and reached through the running object table once it is there.
void ComHost::setMemberNotes(std::function<void(const std::string&)> notes) {
  m_names->setNotes(std::move(notes));
}

ObjectRef ComHost::startServerOfLostClass(const CLSID& id, HRESULT created) {
  const std::wstring command = localServerCommand(id);
  if (command.empty()) check(created);
  std::uint32_t started = 0;
  try {
    started = m_processes.start(platform::win32::toUtf8(command + L" -Embedding"));
  } catch (const std::exception&) {
    check(created);
  }
  const ULONGLONG deadline = ::GetTickCount64() + serverStartMilliseconds;
  ComPtr<IUnknown> running;
  while (FAILED(GetActiveObject(id, nullptr, running.ReleaseAndGetAddressOf()))) {
    if (::GetTickCount64() > deadline) {
      m_processes.terminate(started, 1);
      check(created);
    }
    ::Sleep(100);
  }
  ComPtr<IDispatch> dispatch;
  check(running.As(&dispatch));
  m_applicationProcessId = started;
  return std::make_shared<ComObject>(m_apartment, m_names, std::move(dispatch));
}

}  // namespace solidedge::com
