// SorvaneBatch on Windows: the Win32 platform services and Solid Edge through COM, on one single-threaded
// apartment that outlives every COM object of the run. The arguments are taken as UTF-16 from the command
// line that Windows gives, as the window takes its own, and go on as UTF-8.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "platform/win32/Win32CommandLine.h"
#include "solidedge/com/ComApartment.h"
#include "solidedge/com/ComHost.h"

int wmain(int /*argc*/, wchar_t** /*argv*/) {
  // Paths and texts are UTF-8 inside; a console shows them as such.
  ::SetConsoleOutputCP(CP_UTF8);
  const std::vector<std::string> arguments = platform::win32::argumentList(::GetCommandLineW());
  std::shared_ptr<solidedge::com::ComApartment> apartment;
  return runBatchProgram(arguments, [&] {
    apartment = std::make_shared<solidedge::com::ComApartment>();
    auto host = std::make_shared<solidedge::com::ComHost>(apartment);
    return BatchConnection{host, [host] { return host->applicationProcessId(); }};
  });
}
