// One automation call through ComHost to EdgeSim.exe against a bare IDispatch round trip to a minimal
// local server, measured in the same run, and the memory of the processes over the calls. Runs under the
// COM tests' wrapper, which registers EdgeSim.exe:
//   com-run bench_com_roundtrip.exe [CALLS]     (default 200000)
// The same program with --minimal-server is the minimal server.
#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <psapi.h>
#include <wrl/client.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "edgesim/com/EdgeSimClasses.h"
#include "platform/win32/ScopedHandle.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/com/ComHost.h"
#include "solidedge/com/OwnedVariant.h"
#include "tests/com/InProcessDispatch.h"

namespace {

using Microsoft::WRL::ComPtr;
using Clock = std::chrono::steady_clock;

// Compares two ways of calling a COM server in another process, with the same executable in both
// roles: client, and minimal server. The client starts its own program again as the minimal server
// and EdgeSim.exe beside it, waits until both are registered as active objects, and warms both
// paths up. It then times the two kinds of call in alternating rounds, prints times and memory,
// and tells both servers to quit before the Process objects wait for them to end.
constexpr CLSID minimalClass = {0x3f6c9d2e, 0x8b41, 0x4a57, {0xa0, 0x6e, 0x51, 0xd2, 0x7c, 0x19, 0xe4, 0x85}};
constexpr DISPID quitId = 40;

// Answers every call with the version text EdgeSim gives, and Quit by ending its message loop.
class MinimalDispatch : public com_tests::InProcessDispatch {
 public:
  MinimalDispatch() : InProcessDispatch(58) {}

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    if (id == quitId) PostQuitMessage(0);
    if (result) {
      V_VT(result) = VT_BSTR;
      V_BSTR(result) = SysAllocString(L"224.00.00.000");
    }
    return S_OK;
  }
};

int runMinimalServer() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ComPtr<IDispatch> server;
  // Attach adds no reference, so the pointer takes over the one the new object starts with.
  server.Attach(new MinimalDispatch);
  DWORD cookie = 0;
  // A weak registration does not keep the object alive; `server` does, and must hold it until the
  // registration is revoked.
  RegisterActiveObject(server.Get(), minimalClass, ACTIVEOBJECT_WEAK, &cookie);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0)
    DispatchMessageW(&message);
  // The order matters: first no new client can find the object, then the existing connections are
  // cut, then the last own reference goes, and COM is closed only when nothing uses it any more.
  RevokeActiveObject(cookie, nullptr);
  CoDisconnectObject(server.Get(), 0);
  server.Reset();
  CoUninitialize();
  return 0;
}

// A process of this run, ended by the bench.
class Process {
 public:
  Process(const std::filesystem::path& program, const std::wstring& arguments) {
    std::wstring line = L"\"" + program.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
      throw std::runtime_error("cannot start " + program.string());
    const platform::win32::FileHandle thread(started.hThread);  // not needed
    m_process.reset(started.hProcess);
  }
  ~Process() {
    if (WaitForSingleObject(m_process.get(), 10000) != WAIT_OBJECT_0) TerminateProcess(m_process.get(), 1);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  HANDLE handle() const { return m_process.get(); }

 private:
  platform::win32::FileHandle m_process;
};

// Tries 600 times with 50 ms between, about 30 s in all, as a server registers itself only some
// time after its process has started.
ComPtr<IDispatch> waitForActiveObject(const CLSID& id) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    ComPtr<IUnknown> running;
    if (SUCCEEDED(GetActiveObject(id, nullptr, running.GetAddressOf()))) {
      ComPtr<IDispatch> dispatch;
      running.As(&dispatch);
      return dispatch;
    }
    Sleep(50);
  }
  throw std::runtime_error("the server did not come up");
}

// The process's committed private memory (PagefileUsage, what Windows shows as private bytes).
double kilobytes(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return -1;
  return static_cast<double>(counters.PagefileUsage) / 1024.0;
}

template <class Call>
double secondsFor(long calls, Call&& call) {
  const auto begin = Clock::now();
  for (long index = 0; index < calls; ++index)
    call();
  return std::chrono::duration<double>(Clock::now() - begin).count();
}

int runBench(long calls) {
  wchar_t own[MAX_PATH];
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  const std::filesystem::path self(own);
  // Goes two levels up from the executable: from root/x/bench.exe to root/bin/EdgeSim.exe.
  const std::filesystem::path edgeSim = self.parent_path().parent_path() / L"bin" / L"EdgeSim.exe";

  // Declared first and so destroyed last. If something below throws, the interface pointers are
  // released before the destructors of the processes wait, and the apartment goes after them.
  auto apartment = std::make_shared<solidedge::com::ComApartment>();
  Process minimal(self, L"--minimal-server");
  Process server(edgeSim, L"serve");
  ComPtr<IDispatch> bare = waitForActiveObject(minimalClass);
  // The object itself is not needed; the wait makes sure EdgeSim.exe is registered before the host
  // attaches to it.
  waitForActiveObject(edgesim::com::applicationClass);
  solidedge::com::ComHost host(apartment);
  solidedge::Variant application(host.attach("SolidEdge.Application"));

  const auto bareCall = [&] {
    // A new owner for each call frees the returned string, which would otherwise show as growth of
    // the client.
    solidedge::com::OwnedVariant result;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    bare->Invoke(58, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none,
                 result.get(), nullptr, nullptr);
  };
  const auto comHostCall = [&] { application.get(58).asText(); };

  // The warm-up comes before the memory readings, so that the cost of the first calls counts
  // neither as time nor as growth.
  secondsFor(2000, bareCall);
  secondsFor(2000, comHostCall);
  const double clientBefore = kilobytes(GetCurrentProcess());
  const double edgeSimBefore = kilobytes(server.handle());
  const double minimalBefore = kilobytes(minimal.handle());
  double bareSeconds = 0;
  double comHostSeconds = 0;
  for (int round = 0; round < 4; ++round) {  // interleaved, so that load changes hit both alike
    bareSeconds += secondsFor(calls / 4, bareCall);
    comHostSeconds += secondsFor(calls / 4, comHostCall);
  }
  // Seconds become microseconds: 20 s for 200000 calls are 100 us per call.
  const double perBare = bareSeconds / static_cast<double>(calls) * 1e6;
  const double perComHost = comHostSeconds / static_cast<double>(calls) * 1e6;
  std::printf("calls: %ld each\n", calls);
  std::printf("bare IDispatch round trip: %.1f us per call\n", perBare);
  std::printf("ComHost call to EdgeSim.exe: %.1f us per call\n", perComHost);
  std::printf("ratio: %.2f (target <= 1.5)\n", perComHost / perBare);
  std::printf(
      "memory (private kB, -1: unknown) before -> after: client %.0f -> %.0f, EdgeSim.exe %.0f -> %.0f, "
      "minimal server "
      "%.0f -> %.0f\n",
      clientBefore, kilobytes(GetCurrentProcess()), edgeSimBefore, kilobytes(server.handle()), minimalBefore,
      kilobytes(minimal.handle()));

  // Both servers get id 40 while their proxies still exist; only then are the references dropped,
  // ahead of the waits in the Process destructors.
  application.call(40);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  bare->Invoke(quitId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
  application = solidedge::Variant();
  bare.Reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--minimal-server") return runMinimalServer();
  try {
    // A count that is not a number makes stol throw, which ends in the message and exit code 1
    // below.
    return runBench(argc > 1 ? std::stol(argv[1]) : 200000);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_com_roundtrip: %s\n", error.what());
    return 1;
  }
}
