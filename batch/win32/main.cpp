// SorvaneBatch on Windows: the Win32 platform services and Solid Edge through COM, on one single-threaded
// apartment that outlives every COM object of the run. Arguments arrive as UTF-16 and go on as UTF-8.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "platform/win32/WideText.h"
#include "solidedge/com/ComApartment.h"
#include "solidedge/com/ComHost.h"

int wmain(int argc, wchar_t** argv) {
  // Paths and texts are UTF-8 inside; a console shows them as such.
  ::SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(platform::win32::toUtf8(argv[i]));
  std::shared_ptr<solidedge::com::ComApartment> apartment;
  return runBatchProgram(arguments, [&] {
    apartment = std::make_shared<solidedge::com::ComApartment>();
    auto host = std::make_shared<solidedge::com::ComHost>(apartment);
    return BatchConnection{host, [host] { return host->applicationProcessId(); }};
  });
}
