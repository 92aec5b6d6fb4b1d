// EdgeSim.exe, the stand-in Solid Edge on Windows: `serve` runs the application as a COM local server
// (COM starts it with -Embedding); register and unregister write and remove its COM registration; open,
// save, close, list and quit ask the running one through COM; show prints a draft file.
#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>
#include <wrl/client.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "edgesim/CommandLine.h"
#include "edgesim/Instance.h"
#include "edgesim/com/ComServer.h"
#include "edgesim/com/EdgeSimClasses.h"
#include "edgesim/com/Registration.h"
#include "edgesim/server/ServeOptions.h"
#include "platform/DocumentFile.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Clipboard.h"
#include "solidedge/com/ComApartment.h"
#include "solidedge/com/ComFailure.h"
#include "solidedge/com/ComObject.h"

namespace {

using edgesim::server::UsageError;
using Microsoft::WRL::ComPtr;

// `register` wrote the keys, but COM does not find EdgeSim by the ProgID.
constexpr int exitRegisteredUnresolved = 3;

// --busy OBJECT:MEMBER[:TIMES]: the calls are rejected as by a busy application, TIMES times (-1, the
// default: every time).
edgesim::FaultRule parseBusyRule(const std::string& text) {
  const auto colons = std::count(text.begin(), text.end(), ':');
  if (colons < 1 || colons > 2) throw UsageError("--busy needs OBJECT:MEMBER[:TIMES], got \"" + text + "\"");
  const std::size_t last = text.rfind(':');
  const std::string asFault = colons == 1 ? text : text.substr(0, last) + ":0" + text.substr(last);
  edgesim::FaultRule rule = edgesim::server::parseFaultRule(asFault);
  rule.failure = solidedge::Failure(static_cast<std::int32_t>(RPC_E_CALL_REJECTED), "Busy");
  return rule;
}

// --class-object-after MS|never: the class object is registered (and the application put in the running
// object table) MS milliseconds late, or never, as by an application stuck in its start-up.
std::optional<std::chrono::milliseconds> parseClassObjectDelay(const std::string& text) {
  if (text == "never") return std::nullopt;
  std::uint32_t delay = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), delay);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw UsageError("--class-object-after needs milliseconds or never, got \"" + text + "\"");
  return std::chrono::milliseconds(delay);
}

// The serve options less those only the COM server knows (--busy, --class-object-after), which go into
// `server`.
std::vector<std::string> withoutComOptions(const std::vector<std::string>& arguments,
                                           edgesim::com::ComServerOptions& server) {
  std::vector<std::string> rest;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& option = arguments[index];
    if (option != "--busy" && option != "--class-object-after") {
      rest.push_back(option);
      continue;
    }
    if (index + 1 >= arguments.size()) throw UsageError(option + " needs a value");
    const std::string& value = arguments[++index];
    if (option == "--busy")
      server.busy.push_back(parseBusyRule(value));
    else
      server.classObjectDelay = parseClassObjectDelay(value);
  }
  return rest;
}

int serve(const std::vector<std::string>& arguments, bool startedByCom) {
  edgesim::com::ComServerOptions serverOptions;
  serverOptions.startedByCom = startedByCom;
  edgesim::server::ServeOptions options =
      edgesim::server::parseServeOptions(withoutComOptions(arguments, serverOptions));
  options.instance.clipboard = std::make_shared<platform::win32::Win32Clipboard>();
  auto instance = std::make_shared<edgesim::Instance>(options.instance);
  for (const std::string& file : options.openFiles)
    instance->openDocument(platform::absoluteDocumentPath(file));
  for (edgesim::FaultRule& rule : options.faults)
    instance->failOn(std::move(rule));
  edgesim::com::runComServer(instance, serverOptions);
  return 0;
}

solidedge::Variant ask(const std::string& command, std::vector<solidedge::Variant> arguments) {
  auto apartment = std::make_shared<solidedge::com::ComApartment>();
  ComPtr<IUnknown> running;
  const HRESULT found = GetActiveObject(edgesim::com::userCommandsClass, nullptr, running.GetAddressOf());
  if (found == MK_E_UNAVAILABLE)
    throw std::runtime_error("EdgeSim is not running (not in the running object table)");
  if (FAILED(found)) throw solidedge::com::failureOf(found);
  ComPtr<IDispatch> dispatch;
  const HRESULT asked = running.As(&dispatch);
  if (FAILED(asked)) throw solidedge::com::failureOf(asked);
  solidedge::com::ComObject commands(apartment, std::make_shared<solidedge::MemberNames>(),
                                     std::move(dispatch));
  solidedge::Args args(std::move(arguments));
  return commands.call(command, args);
}

std::wstring executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw std::runtime_error("Cannot tell where EdgeSim.exe is");
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

bool resolvesAfterRegistering() {
  const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const bool resolves = edgesim::com::comResolvesToEdgeSim();
  if (SUCCEEDED(initialised)) CoUninitialize();
  return resolves;
}

// The serve options as one command-line text, each quoted where it holds a blank or a quote.
std::wstring commandLineText(const std::vector<std::string>& options) {
  std::wstring text;
  for (const std::string& option : options) {
    if (option.find('"') != std::string::npos)
      throw UsageError("A serve option with a quote cannot be registered");
    const std::wstring wide = platform::win32::toWide(option);
    const bool quoted = wide.empty() || wide.find_first_of(L" \t") != std::wstring::npos;
    text += (text.empty() ? L"" : L" ") + (quoted ? L"\"" + wide + L"\"" : wide);
  }
  return text;
}

// register [--all-users] [--force] [-- SERVE OPTIONS...]: the serve options go with every start by COM
// (the faults of a test, say).
int registration(const std::vector<std::string>& arguments, bool registering) {
  auto scope = edgesim::com::RegistrationScope::CurrentUser;
  bool force = false;
  std::vector<std::string> serveOptions;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& option = arguments[index];
    if (option == "--all-users") {
      scope = edgesim::com::RegistrationScope::AllUsers;
    } else if (option == "--force" && registering) {
      force = true;
    } else if (option == "--" && registering) {
      serveOptions.assign(arguments.begin() + static_cast<std::ptrdiff_t>(index) + 1, arguments.end());
      edgesim::com::ComServerOptions checked;
      edgesim::server::parseServeOptions(withoutComOptions(serveOptions, checked));
      break;
    } else {
      throw UsageError("Unknown option \"" + option + "\"");
    }
  }
  const std::string where =
      scope == edgesim::com::RegistrationScope::AllUsers ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
  if (!registering) {
    std::cout << edgesim::com::unregisterServer(scope) << '\n';
    return 0;
  }
  edgesim::com::registerServer(scope, executablePath(), commandLineText(serveOptions), force);
  if (!resolvesAfterRegistering()) {
    std::cerr
        << "EdgeSim: registered in " << where
        << "\\Software\\Classes, but COM does not resolve SolidEdge.Application to EdgeSim: this COM reads "
           "its classes elsewhere (Wine 8 reads HKEY_LOCAL_MACHINE only). Register with --all-users.\n";
    return exitRegisteredUnresolved;
  }
  std::cout << "Registered EdgeSim as SolidEdge.Application in " << where << "\\Software\\Classes.\n";
  return 0;
}

// The arguments as Windows gives them, in UTF-16, so that paths in any script survive. COM puts its
// -Embedding after the serve options of the registration; it goes first, as the command.
std::vector<std::string> commandLineArguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int index = 1; wide && index < count; ++index)
    arguments.push_back(platform::win32::toUtf8(std::wstring_view(wide[index])));
  LocalFree(wide);
  if (arguments.size() > 1 && (arguments.back() == "-Embedding" || arguments.back() == "/Embedding"))
    std::rotate(arguments.begin(), arguments.end() - 1, arguments.end());
  return arguments;
}

}  // namespace

int main() {
  edgesim::PlatformCommands commands;
  commands.serve = [](const std::vector<std::string>& options) { return serve(options, false); };
  commands.ask = ask;
  const auto startedByCom = [](const std::vector<std::string>& options) { return serve(options, true); };
  commands.more["-Embedding"] = startedByCom;
  commands.more["/Embedding"] = startedByCom;
  commands.more["register"] = [](const std::vector<std::string>& options) {
    return registration(options, true);
  };
  commands.more["unregister"] = [](const std::vector<std::string>& options) {
    return registration(options, false);
  };
  commands.usageOptions =
      "\n                       [--busy OBJECT:MEMBER[:TIMES]]... [--class-object-after MS|never]";
  commands.usageCommands =
      "       EdgeSim register [--all-users] [--force] [-- SERVE OPTIONS...]\n"
      "       EdgeSim unregister [--all-users]\n";
  return edgesim::runCommandLine(commandLineArguments(), commands);
}
