#include "tests/com/EdgeSimProcess.h"

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <stdexcept>
#include <string>

#include "edgesim/com/EdgeSimClasses.h"
#include "platform/win32/WideText.h"

namespace com_tests {
namespace {

using platform::win32::FileHandle;

// Quotes around each argument keep paths with spaces whole. Nothing is escaped, so an argument
// must not contain a quote or end in a backslash.
std::wstring commandLine(const std::vector<std::string>& arguments) {
  std::wstring line = L"\"" + edgeSimExecutable().wstring() + L"\"";
  for (const std::string& argument : arguments)
    line += L" \"" + platform::win32::toWide(argument) + L"\"";
  return line;
}

// The started process's handle; its id is `id`.
FileHandle launch(const std::vector<std::string>& arguments, HANDLE output, DWORD* id = nullptr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (output) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  }
  std::wstring line = commandLine(arguments);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0, nullptr, nullptr,
                      &startup, &process))
    throw std::runtime_error("cannot start EdgeSim.exe (error " + std::to_string(GetLastError()) + ")");
  const FileHandle thread(process.hThread);  // not needed
  if (id) *id = process.dwProcessId;
  return FileHandle(process.hProcess);
}

}  // namespace

// Drops the file name and one folder from the running program's path: C:\out\tests\run.exe leads
// to C:\out\bin\EdgeSim.exe.
std::filesystem::path edgeSimExecutable() {
  wchar_t own[MAX_PATH];
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  return std::filesystem::path(own).parent_path().parent_path() / L"bin" / L"EdgeSim.exe";
}

ProgramResult runEdgeSim(const std::vector<std::string>& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readHandle = nullptr;
  HANDLE writeHandle = nullptr;
  if (!CreatePipe(&readHandle, &writeHandle, &inherit, 0)) throw std::runtime_error("no pipe");
  const FileHandle readEnd(readHandle);
  FileHandle writeEnd(writeHandle);
  SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
  const FileHandle process = launch(arguments, writeEnd.get());
  writeEnd.reset();  // the output ends when the program's copy of the write end closes
  ProgramResult result;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(readEnd.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
    result.output.append(buffer, read);
  WaitForSingleObject(process.get(), 60000);
  GetExitCodeProcess(process.get(), &result.exitCode);
  return result;
}

EdgeSimProcess::EdgeSimProcess(const std::vector<std::string>& options) {
  std::vector<std::string> arguments{"serve"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  m_process = launch(arguments, nullptr, &m_id);
  if (!waitUntil([&] { return applicationRuns() || !running(); }) || !running())
    throw std::runtime_error("EdgeSim.exe serve did not come up");
}

// Quit as a user would, so that COM forgets the server; Wine keeps the class factory of a killed one.
EdgeSimProcess::~EdgeSimProcess() {
  if (running()) runEdgeSim({"quit"});
  waitForExit(std::chrono::seconds(10));
  kill();
}

bool EdgeSimProcess::running() const {
  return WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT;
}

void EdgeSimProcess::kill() {
  if (!running()) return;
  TerminateProcess(m_process.get(), 137);
  WaitForSingleObject(m_process.get(), 30000);
}

std::optional<DWORD> EdgeSimProcess::waitForExit(std::chrono::milliseconds timeout) const {
  if (WaitForSingleObject(m_process.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
    return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(m_process.get(), &code);
  return code;
}

bool applicationRuns() {
  // S_FALSE, for a thread already initialised, counts as success and needs its CoUninitialize. A
  // thread in another mode gives a failure, which must not be balanced.
  const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IUnknown* running = nullptr;
  const bool found = SUCCEEDED(GetActiveObject(edgesim::com::applicationClass, nullptr, &running));
  if (running) running->Release();
  if (SUCCEEDED(initialised)) CoUninitialize();
  return found;
}

ScratchFolder::ScratchFolder() : ScratchFolder(L"sorvane-com-" + std::to_wstring(GetCurrentProcessId())) {}

ScratchFolder::ScratchFolder(const std::wstring& stem) {
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  for (unsigned number = 0;; ++number) {
    m_path = parent / (stem + L"-" + std::to_wstring(number));
    if (CreateDirectoryW(m_path.c_str(), nullptr)) return;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot create the scratch folder " +
                               platform::win32::toUtf8(m_path.wstring()) + " (error " +
                               std::to_string(error) + ")");
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  // Read-only files would make the removal fail, so their attributes are reset first.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, error))
    SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  std::filesystem::remove_all(m_path, error);
}

std::string ScratchFolder::copyOfDemo(const std::string& relative, const std::string& name) {
  const std::filesystem::path source =
      std::filesystem::path(L"Z:" + platform::win32::toWide(SORVANE_SOURCE_DIR)) / L"demo" /
      platform::win32::toWide(relative);
  const std::filesystem::path target = m_path / platform::win32::toWide(name);
  std::filesystem::copy_file(source.lexically_normal(), target,
                             std::filesystem::copy_options::overwrite_existing);
  return platform::win32::toUtf8(target.wstring());
}

}  // namespace com_tests
