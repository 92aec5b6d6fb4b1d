#include "platform/win32/Win32ProcessService.h"

#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include "platform/ServiceError.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"

namespace platform::win32 {

namespace {

// The user of a process's token, or nothing when the token cannot be read.
std::vector<unsigned char> tokenUser(HANDLE process) {
  FileHandle token;
  if (!::OpenProcessToken(process, TOKEN_QUERY, token.receive())) return {};
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return {};
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
  const DWORD length = ::GetLengthSid(user->User.Sid);
  const auto* sid = static_cast<const unsigned char*>(user->User.Sid);
  return std::vector<unsigned char>(sid, sid + length);
}

// The full path of a program as CreateProcessW looks for it (".exe" added when it has no extension), or
// nothing.
std::optional<std::wstring> searchProgram(const std::wstring& program) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::SearchPathW(nullptr, program.c_str(), L".exe", static_cast<DWORD>(path.size()),
                                       path.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < path.size()) return path.substr(0, length);
    path.resize(length);
  }
}

// The program that the command line starts. A quoted first argument is the program. An unquoted one is
// what CreateProcessW would guess: the text up to a blank, trying each blank from the left, so
// "C:\Program Files\x.exe" would start "C:\Program.exe" where someone put one. Here the command line
// must name exactly one program; two candidates are refused as ambiguous.
std::wstring programOf(const std::wstring& commandLine, const std::string& text) {
  const std::size_t begin = commandLine.find_first_not_of(L" \t");
  if (begin == std::wstring::npos) throw ServiceError(errors::fileNotFound, "No program in \"" + text + "\"");
  if (commandLine[begin] == L'"') {
    const std::size_t close = commandLine.find(L'"', begin + 1);
    const auto program = searchProgram(commandLine.substr(begin + 1, close - begin - 1));
    if (!program) throw lastError("Cannot find the program of", text);
    return *program;
  }
  std::vector<std::wstring> candidates;
  for (std::size_t end = commandLine.find_first_of(L" \t", begin);;
       end = commandLine.find_first_of(L" \t", end + 1)) {
    if (const auto program = searchProgram(commandLine.substr(begin, end - begin)))
      candidates.push_back(*program);
    if (end == std::wstring::npos) break;
  }
  if (candidates.empty())
    throw ServiceError(errors::fileNotFound, "Cannot find the program of \"" + text + "\"");
  if (candidates.size() > 1) {
    throw ServiceError(errors::fileNotFound, "The program of \"" + text + "\" is ambiguous (\"" +
                                                 toUtf8(candidates[0]) + "\" or \"" + toUtf8(candidates[1]) +
                                                 "\"): quote its path");
  }
  return candidates.front();
}

}  // namespace

Win32ProcessService::Win32ProcessService() {
  m_userSid = tokenUser(::GetCurrentProcess());
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &m_session);
}

bool Win32ProcessService::ownsProcess(std::uint32_t id) const {
  DWORD session = 0;
  if (!::ProcessIdToSessionId(id, &session) || session != m_session) return false;
  const FileHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process.valid()) return false;
  return !m_userSid.empty() && tokenUser(process.get()) == m_userSid;
}

std::optional<std::vector<ProcessEntry>> Win32ProcessService::snapshot() {
  const FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) return std::nullopt;
  std::vector<ProcessEntry> entries;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
       more = ::Process32NextW(snapshot.get(), &entry)) {
    if (ownsProcess(entry.th32ProcessID)) entries.push_back({entry.th32ProcessID, toUtf8(entry.szExeFile)});
  }
  // Taken while their handles were held, so the ids in the list are the started processes'.
  std::erase_if(m_started, [](const auto& started) {
    return ::WaitForSingleObject(started.second.get(), 0) == WAIT_OBJECT_0;
  });
  return entries;
}

std::uint32_t Win32ProcessService::start(const std::string& commandLine) {
  std::wstring line = toWide(commandLine);
  const std::wstring program = programOf(line, commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into the command line, so it gets a buffer of its own.
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    throw lastError("Cannot start", commandLine);
  }
  const FileHandle thread(started.hThread);  // not needed
  m_started.emplace(started.dwProcessId, FileHandle(started.hProcess));
  return started.dwProcessId;
}

bool Win32ProcessService::terminate(std::uint32_t id, std::int32_t exitCode) {
  const FileHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, id));
  if (!process.valid()) return false;
  return ::TerminateProcess(process.get(), static_cast<UINT>(exitCode)) != FALSE;
}

std::string Win32ProcessService::userName() {
  wchar_t name[257] = {};
  DWORD size = sizeof name / sizeof name[0];
  if (!::GetUserNameW(name, &size)) return {};
  return toUtf8(name);
}

}  // namespace platform::win32
