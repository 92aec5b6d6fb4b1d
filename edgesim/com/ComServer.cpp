#include "edgesim/com/ComServer.h"

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <atomic>
#include <utility>
#include <vector>

#include "edgesim/com/ClassFactory.h"
#include "edgesim/com/DispatchAdapter.h"
#include "edgesim/com/EdgeSimClasses.h"
#include "edgesim/com/ServerContext.h"
#include "edgesim/com/UserCommandsObject.h"
#include "edgesim/com/VariantEnumerator.h"
#include "solidedge/com/ComFailure.h"

namespace edgesim::com {

using Microsoft::WRL::ComPtr;
using solidedge::com::failureOf;

namespace {

void check(HRESULT result) {
  if (FAILED(result)) throw failureOf(result);
}

// The console handler runs on a thread of its own; it can only tell the server's thread to stop.
std::atomic<DWORD> serverThread{0};

// TRUE marks the event as handled, which keeps Windows from going on to the default handler, which
// would end the process. The posted WM_QUIT makes GetMessageW return 0 in runMessageLoop.
BOOL WINAPI endOnConsoleEvent(DWORD) {
  PostThreadMessageW(serverThread.load(), WM_QUIT, 0, 0);
  return TRUE;
}

// If CoInitializeEx fails, the constructor throws and the destructor does not run, so
// CoUninitialize stays paired with a successful start.
class Apartment {
 public:
  Apartment() { check(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
  ~Apartment() { CoUninitialize(); }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
};

// What the server has registered with COM, revoked in reverse order, and its objects cut off from their
// clients, whose next call then fails at once.
class Registrations {
 public:
  Registrations(IDispatch* application, IDispatch* userCommands, IClassFactory* factory)
      : m_application(application), m_userCommands(userCommands) {
    check(CoRegisterClassObject(applicationClass, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                &m_classCookie));
    // The weak flag keeps the running object table from holding a reference of its own;
    // runComServer's ComPtrs must outlive this object.
    check(RegisterActiveObject(application, applicationClass, ACTIVEOBJECT_WEAK, &m_applicationCookie));
    check(RegisterActiveObject(userCommands, userCommandsClass, ACTIVEOBJECT_WEAK, &m_commandsCookie));
  }
  // Revoking comes before disconnecting so that no new client can find an object while the
  // existing ones are being cut off.
  ~Registrations() {
    if (m_commandsCookie) RevokeActiveObject(m_commandsCookie, nullptr);
    if (m_applicationCookie) RevokeActiveObject(m_applicationCookie, nullptr);
    if (m_classCookie) CoRevokeClassObject(m_classCookie);
    CoDisconnectObject(m_userCommands, 0);
    CoDisconnectObject(m_application, 0);
  }
  Registrations(const Registrations&) = delete;
  Registrations& operator=(const Registrations&) = delete;

 private:
  IDispatch* m_application;
  IDispatch* m_userCommands;
  DWORD m_classCookie = 0;
  DWORD m_applicationCookie = 0;
  DWORD m_commandsCookie = 0;
};

// One object of each interface that the server hands out, kept exported (marshalled into a table) for the
// server's life. Wine's COM takes an interface out of its RPC runtime when the last object exported with it
// goes, as when a client releases the type information or enumerator it asked for, and waits there for the
// calls on that interface to end: a call that ends at that very moment is missed, and the server's thread
// then waits for ever, its client with it. Kept exported, no interface is taken out while clients call.
class ExportedInterfaces {
 public:
  ExportedInterfaces(IDispatch* application, const std::shared_ptr<ServerContext>& context) {
    // Weak: the application must not count as connected through this.
    keep(IID_IDispatch, application, MSHLFLAGS_TABLEWEAK);
    ComPtr<ITypeInfo> typeInfo;
    check(application->GetTypeInfo(0, LOCALE_USER_DEFAULT, typeInfo.GetAddressOf()));
    keep(IID_ITypeInfo, typeInfo.Get(), MSHLFLAGS_TABLESTRONG);
    ComPtr<IEnumVARIANT> enumerator;
    enumerator.Attach(new VariantEnumerator({}, context));
    keep(IID_IEnumVARIANT, enumerator.Get(), MSHLFLAGS_TABLESTRONG);
    keep(IID_IUnknown, enumerator.Get(), MSHLFLAGS_TABLESTRONG);  // as collections give their enumerators
  }
  ~ExportedInterfaces() {
    for (const ComPtr<IStream>& stream : m_streams) {
      const LARGE_INTEGER start{};
      stream->Seek(start, STREAM_SEEK_SET, nullptr);
      CoReleaseMarshalData(stream.Get());  // fails for what the end of the registrations disconnected
    }
  }
  ExportedInterfaces(const ExportedInterfaces&) = delete;
  ExportedInterfaces& operator=(const ExportedInterfaces&) = delete;

 private:
  void keep(REFIID iid, IUnknown* object, DWORD flags) {
    ComPtr<IStream> stream;
    check(CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()));
    check(CoMarshalInterface(stream.Get(), iid, object, MSHCTX_LOCAL, nullptr, flags));
    m_streams.push_back(std::move(stream));
  }

  std::vector<ComPtr<IStream>> m_streams;
};

// How often started commands are looked at while they wait to take effect.
constexpr UINT commandTick = 5;

// A started command takes effect when its time comes, whether or not a client calls meanwhile: its
// effect may be outside the application (the clipboard). The thread's timer ticks only while one waits.
void runMessageLoop(Instance& instance) {
  UINT_PTR timer = 0;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    const bool waiting = instance.runDueCommands().has_value();
    if (waiting && timer == 0) timer = SetTimer(nullptr, 0, commandTick, nullptr);
    if (!waiting && timer != 0) {
      KillTimer(nullptr, timer);
      timer = 0;
    }
  }
  if (timer != 0) KillTimer(nullptr, timer);
}

}  // namespace

void runComServer(std::shared_ptr<Instance> instance, const ComServerOptions& options) {
  // The thread's message queue exists before anyone may post to it.
  MSG peeked;
  PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE);
  serverThread = GetCurrentThreadId();
  SetConsoleCtrlHandler(endOnConsoleEvent, TRUE);

  Apartment apartment;
  auto context = std::make_shared<ServerContext>(instance, options.startedByCom);
  for (const FaultRule& rule : options.busy)
    context->busy().add(rule);
  ComPtr<IDispatch> application;
  application.Attach(new DispatchAdapter(instance->application(), context));
  context->setApplicationDispatch(application.Get());
  ComPtr<IDispatch> userCommands;
  userCommands.Attach(new DispatchAdapter(std::make_shared<UserCommandsObject>(*instance), context));
  ComPtr<IClassFactory> factory;
  factory.Attach(new ClassFactory(context));
  const ExportedInterfaces exported(application.Get(), context);
  if (!options.classObjectDelay) {
    runMessageLoop(*instance);
  } else {
    Sleep(static_cast<DWORD>(options.classObjectDelay->count()));
    Registrations registrations(application.Get(), userCommands.Get(), factory.Get());
    runMessageLoop(*instance);
  }
  context->setApplicationDispatch(nullptr);
  SetConsoleCtrlHandler(endOnConsoleEvent, FALSE);
}

}  // namespace edgesim::com
