#include "solidedge/com/ComHost.h"

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <thread>

#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "solidedge/com/ComFailure.h"
#include "solidedge/com/ComObject.h"
#include "solidedge/com/LocalServerProcesses.h"

namespace solidedge::com {

using Microsoft::WRL::ComPtr;

namespace {

// How long an activation that was given up on may take to return once its server has been ended.
constexpr DWORD abandonedActivationMilliseconds = 5000;
// How long the activating thread keeps its apartment for the caller to take the marshalled interface.
constexpr DWORD handOverMilliseconds = 30000;

void check(HRESULT result) {
  if (FAILED(result)) throw failureOf(result);
}

CLSID classOf(std::string_view progId) {
  CLSID id{};
  check(CLSIDFromProgID(platform::win32::toWide(progId).c_str(), &id));
  return id;
}

Failure notAnswering(std::chrono::milliseconds limit) {
  return Failure(codes::serverExecutionFailed,
                 "the started application did not make itself reachable within " +
                     std::to_string(limit.count()) + " ms");
}

// An event handle, closed with the object.
class Event {
 public:
  Event() : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!m_handle.valid()) check(HRESULT_FROM_WIN32(GetLastError()));
  }

  HANDLE handle() const { return m_handle.get(); }
  void set() const { SetEvent(m_handle.get()); }

 private:
  platform::win32::FileHandle m_handle;
};

// One CoCreateInstance on a thread of its own, so that the caller can stop waiting for it. The thread
// creates the object in the multi-threaded apartment and marshals it for the caller's apartment; it keeps
// its apartment until the caller has taken the interface (or given up), then ends. Shared with that
// thread, which may outlive a caller that gave up on it.
struct Activation {
  explicit Activation(const CLSID& id) : id(id) {}
  ~Activation() {
    if (stream) stream->Release();
  }

  void run() {
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      ComPtr<IDispatch> dispatch;
      result = FAILED(initialised) ? initialised
                                   : CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                                      reinterpret_cast<void**>(dispatch.GetAddressOf()));
      if (SUCCEEDED(result))
        result = CoMarshalInterThreadInterfaceInStream(IID_IDispatch, dispatch.Get(), &stream);
      done.set();
      if (SUCCEEDED(result)) WaitForSingleObject(taken.handle(), handOverMilliseconds);
    }
    if (SUCCEEDED(initialised)) CoUninitialize();
  }

  const CLSID id;
  Event done;
  Event taken;
  HRESULT result = E_PENDING;
  IStream* stream = nullptr;
};

// Waits for `event` while the caller's single-threaded apartment goes on serving its calls; gives whether
// it was set within the time.
bool waitServingCalls(HANDLE event, std::chrono::milliseconds limit) {
  DWORD index = 0;
  HANDLE handles[] = {event};
  return CoWaitForMultipleHandles(COWAIT_DEFAULT, static_cast<DWORD>(limit.count()), 1, handles, &index) ==
         S_OK;
}

}  // namespace

ComHost::ComHost(std::shared_ptr<ComApartment> apartment, std::chrono::milliseconds activationLimit)
    : m_apartment(std::move(apartment)), m_activationLimit(activationLimit) {}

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
  return startOnceMore([&] { return startOnce(id); });
}

ObjectRef ComHost::startOnce(const CLSID& id) {
  const std::wstring program = localServerProgram(id);
  const std::set<std::uint32_t> before = processesRunning(m_processes, program);
  auto activation = std::make_shared<Activation>(id);
  std::thread worker([activation] { activation->run(); });
  if (!waitServingCalls(activation->done.handle(), m_activationLimit)) {
    endStartedServers(program, before);
    // An activation whose server is gone returns soon; one that does not is left to end on its own.
    if (WaitForSingleObject(activation->done.handle(), abandonedActivationMilliseconds) == WAIT_OBJECT_0)
      worker.join();
    else
      worker.detach();
    throw notAnswering(m_activationLimit);
  }
  ComPtr<IDispatch> dispatch;
  HRESULT created = activation->result;
  if (SUCCEEDED(created)) {
    created = CoGetInterfaceAndReleaseStream(activation->stream, IID_IDispatch,
                                             reinterpret_cast<void**>(dispatch.GetAddressOf()));
    activation->stream = nullptr;
  }
  activation->taken.set();
  worker.join();
  if (created == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)) return startServerOfLostClass(id, created);
  if (FAILED(created)) {
    // Whatever this start made is not left running; a server that COM started but never reached counts
    // as one that does not answer.
    endStartedServers(program, before);
    if (created == E_NOINTERFACE || created == CO_E_SERVER_EXEC_FAILURE)
      throw Failure(codes::serverExecutionFailed,
                    "COM answered " + hexCode(created) + ": " + failureOf(created).description());
    check(created);
  }
  m_applicationProcessId = theNewOrOnlyProcess(before, processesRunning(m_processes, program));
  return std::make_shared<ComObject>(m_apartment, m_names, std::move(dispatch));
}

void ComHost::endStartedServers(const std::wstring& program, const std::set<std::uint32_t>& before) {
  for (std::uint32_t process : processesRunning(m_processes, program)) {
    if (!before.contains(process)) m_processes.terminate(process, 1);
  }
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
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(m_activationLimit.count());
  ComPtr<IUnknown> running;
  while (FAILED(GetActiveObject(id, nullptr, running.ReleaseAndGetAddressOf()))) {
    if (::GetTickCount64() > deadline) {
      m_processes.terminate(started, 1);
      throw notAnswering(m_activationLimit);
    }
    ::Sleep(100);
  }
  ComPtr<IDispatch> dispatch;
  check(running.As(&dispatch));
  m_applicationProcessId = started;
  return std::make_shared<ComObject>(m_apartment, m_names, std::move(dispatch));
}

}  // namespace solidedge::com
