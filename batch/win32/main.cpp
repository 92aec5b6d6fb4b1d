// SorvaneBatch on Windows: the Win32 platform services and Solid Edge through COM, on one single-threaded
// apartment that outlives every COM object of the run. Arguments arrive as UTF-16 and go on as UTF-8.
#include <windows.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "platform/Factory.h"
#include "platform/win32/WideText.h"
#include "solidedge/com/ComApartment.h"
#include "solidedge/com/ComHost.h"

int wmain(int argc, wchar_t** argv) {
  // Paths and texts are UTF-8 inside; a console shows them as such.
  ::SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(platform::win32::toUtf8(argv[i]));
  const CommandLine line = readCommandLine(arguments);
  std::cout << line.output << std::flush;
  std::cerr << line.errors << std::flush;
  if (!line.options) return line.exitStatus;
  try {
    const auto apartment = std::make_shared<solidedge::com::ComApartment>();
    BatchEnvironment environment;
    environment.services = platform::createServices();
    environment.host = std::make_shared<solidedge::com::ComHost>(apartment);
    environment.applicationFolder = platform::executableFolder();
    environment.input = &std::cin;
    environment.errors = &std::cerr;
    environment.errorsAreTerminal = platform::standardErrorIsTerminal();
    return runBatch(*line.options, environment);
  } catch (const std::exception& failure) {
    std::cerr << "SorvaneBatch: " << failure.what() << '\n';
  } catch (...) {
    std::cerr << "SorvaneBatch: an unknown failure ended the run\n";
  }
  return batchExit::cannotStart;
}
