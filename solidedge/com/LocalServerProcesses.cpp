/*
 * Works out which process serves a COM class. The class's registry entry gives a command line,
 * which is cut down to a bare file name and matched against the process census. Comparing the ids
 * from before and after a start then singles out the new process. Missing information is not an
 * error here: it comes back as an empty text, an empty set or 0.
 */
#include "solidedge/com/LocalServerProcesses.h"

#include <objbase.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "platform/win32/WideText.h"

namespace solidedge::com {

namespace {

std::wstring guidText(const CLSID& id) {
  // A GUID in braces takes 38 characters and a terminator, so 40 are enough.
  wchar_t text[40] = {};
  ::StringFromGUID2(id, text, static_cast<int>(std::size(text)));
  return text;
}

// REG_EXPAND_SZ arrives expanded, as REG_SZ.
std::wstring classValue(const std::wstring& key) {
  DWORD size = 0;
  if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS)
    return {};
  std::vector<wchar_t> value(size / sizeof(wchar_t) + 1, L'\0');
  // The first query gave the size in bytes. The second reads this variable as the buffer's
  // capacity, so it is set again to include the spare character.
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
      ERROR_SUCCESS)
    return {};
  return value.data();
}

bool sameName(const std::wstring& left, const std::wstring& right) {
  return ::CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

// The program of a command line as the registry holds it: a quoted path, else the text up to and with
// ".exe", else up to the first blank.
std::wstring programPath(const std::wstring& command) {
  const std::size_t begin = command.find_first_not_of(L" \t");
  if (begin == std::wstring::npos) return {};
  if (command[begin] == L'"') return command.substr(begin + 1, command.find(L'"', begin + 1) - begin - 1);
  std::wstring lower = command;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
  // Searching for the extension keeps unquoted paths with blanks whole: C:\My Apps\x.exe /a gives
  // C:\My Apps\x.exe, not C:\My.
  if (const std::size_t exe = lower.find(L".exe", begin); exe != std::wstring::npos)
    return command.substr(begin, exe + 4 - begin);
  return command.substr(begin, command.find_first_of(L" \t", begin) - begin);
}

}  // namespace

std::wstring localServerCommand(const CLSID& id) {
  return classValue(L"CLSID\\" + guidText(id) + L"\\LocalServer32");
}

std::wstring localServerProgram(const CLSID& id) {
  const std::wstring path = programPath(localServerCommand(id));
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::set<std::uint32_t> processesRunning(platform::ProcessService& processes, const std::wstring& program) {
  std::set<std::uint32_t> ids;
  // Without a program name there is nothing to match, so the census is not taken.
  if (program.empty()) return ids;
  const auto census = processes.snapshot();
  if (!census) return ids;
  for (const platform::ProcessEntry& entry : *census) {
    if (sameName(platform::win32::toWide(entry.exeName), program)) ids.insert(entry.id);
  }
  return ids;
}

std::uint32_t theNewOrOnlyProcess(const std::set<std::uint32_t>& before, const std::set<std::uint32_t>& now) {
  std::vector<std::uint32_t> added;
  // set_difference needs sorted input, which std::set provides. From {10} to {10, 42} the answer
  // is 42; from {10} to {10} it is 10; from {} to {7, 9} it is 0.
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
  if (added.size() == 1) return added.front();
  return now.size() == 1 ? *now.begin() : 0;
}

}  // namespace solidedge::com
