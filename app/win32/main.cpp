// The composition root on Windows: the Win32 platform services, the Win32 window and Solid Edge through
// COM, on one single-threaded apartment that outlives every COM object of the program.
#include <windows.h>

#include <exception>
#include <memory>
#include <string>

#include "app/MainWindowDesign.h"
#include "app/frmVorlagenAuswahl.h"
#include "platform/Factory.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32CommandLine.h"
#include "platform/win32/Win32Toolkit.h"
#include "solidedge/com/ComApartment.h"
#include "solidedge/com/ComHost.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*arguments*/, int /*show*/) {
  try {
    const auto apartment = std::make_shared<solidedge::com::ComApartment>();
    platform::Services services = platform::createServices();
    const auto toolkit = std::make_shared<platform::win32::Win32Toolkit>(mainWindowDesign());
    services.window = toolkit;
    frmVorlagenAuswahl window(
        services, std::make_shared<solidedge::com::ComHost>(apartment),
        WindowEnvironment{platform::executableFolder(), platform::win32::argumentText(::GetCommandLineW()),
                          SORVANE_VERSION_MAJOR, SORVANE_VERSION_MINOR, SORVANE_VERSION_REVISION});
    return toolkit->run(window);
  } catch (const std::exception& failure) {
    // A program without a console: the reason goes to a message box.
    const std::wstring text = platform::win32::toWide(std::string("Sorvane: ") + failure.what());
    ::MessageBoxW(nullptr, text.c_str(), L"Sorvane", MB_OK | MB_ICONSTOP);
  }
  return 1;
}
