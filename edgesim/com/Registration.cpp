#include "edgesim/com/Registration.h"

#include <windows.h>

#include <objbase.h>

#include <optional>
#include <stdexcept>

#include "edgesim/com/EdgeSimClasses.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "solidedge/com/ComFailure.h"

namespace edgesim::com {

using platform::win32::RegistryKey;
using platform::win32::toUtf8;
using solidedge::com::systemText;

namespace {

const std::wstring classesKey = L"Software\\Classes\\";

HKEY rootOf(RegistrationScope scope) {
  return scope == RegistrationScope::AllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

std::string nameOf(RegistrationScope scope) {
  return scope == RegistrationScope::AllUsers ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::wstring classText() {
  // A GUID in braces takes 38 characters, 39 with the terminator, so 40 is enough.
  wchar_t text[40];
  StringFromGUID2(applicationClass, text, 40);
  return text;
}

std::wstring progIdKey() {
  return classesKey + applicationProgId;
}

std::wstring classKey() {
  return classesKey + L"CLSID\\" + classText();
}

// Registry calls return plain Win32 codes; wrapped as an HRESULT, access denied (5) becomes
// 0x80070005, which systemText can describe.
std::runtime_error registryFailure(const std::string& what, LSTATUS status) {
  return std::runtime_error(what + ": " + systemText(HRESULT_FROM_WIN32(static_cast<DWORD>(status))));
}

bool keyExists(HKEY root, const std::wstring& path) {
  RegistryKey key;
  return RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, key.receive()) == ERROR_SUCCESS;
}

// Reads plain strings only: a missing value, another type, or text that does not fit in 512
// characters with its terminator gives nothing.
std::optional<std::wstring> defaultValue(HKEY root, const std::wstring& path) {
  wchar_t buffer[512];
  DWORD size = sizeof buffer;
  if (RegGetValueW(root, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(buffer);
}

// The class the ProgID names in one hive: none when the ProgID is not there, an empty text when it is
// there without a class.
std::optional<std::wstring> progIdClass(HKEY root) {
  if (!keyExists(root, progIdKey())) return std::nullopt;
  return defaultValue(root, progIdKey() + L"\\CLSID").value_or(L"");
}

// Compared without regard to case, since hexadecimal digits in a class id may have been written
// either way.
bool isOurs(const std::wstring& classId) {
  return CompareStringOrdinal(classId.c_str(), -1, classText().c_str(), -1, TRUE) == CSTR_EQUAL;
}

void writeDefault(HKEY root, const std::wstring& path, const std::wstring& value) {
  RegistryKey key;
  LSTATUS status =
      RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.receive(), nullptr);
  if (status != ERROR_SUCCESS) throw registryFailure("Cannot create " + toUtf8(path), status);
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  status = RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
  if (status != ERROR_SUCCESS) throw registryFailure("Cannot write " + toUtf8(path), status);
}

// False means there was nothing to remove, which callers use to tell what was done; a failed
// removal throws.
bool deleteTree(HKEY root, const std::wstring& path) {
  if (!keyExists(root, path)) return false;
  const LSTATUS status = RegDeleteTreeW(root, path.c_str());  // the key itself with all below it
  if (status != ERROR_SUCCESS || keyExists(root, path))
    throw registryFailure("Cannot remove " + toUtf8(path), status);
  return true;
}

// Both hives are examined whatever the target scope, because COM sees them merged, with the user's
// entries taking precedence; a registration in one could hide or be hidden by a program in the
// other. A ProgID without a class also counts as someone else's.
void refuseAnotherOwner(RegistrationScope scope) {
  for (RegistrationScope hive : {RegistrationScope::CurrentUser, RegistrationScope::AllUsers}) {
    const std::optional<std::wstring> owner = progIdClass(rootOf(hive));
    if (!owner || isOurs(*owner)) continue;
    const std::string which = owner->empty() ? "a ProgID without a class" : "class " + toUtf8(*owner);
    throw std::runtime_error("SolidEdge.Application already belongs to another program (" + which + " in " +
                             nameOf(hive) + "\\Software\\Classes); nothing was registered in " +
                             nameOf(scope) +
                             ". Use --force only if that program is not a Solid Edge you use.");
  }
}

}  // namespace

void registerServer(RegistrationScope scope, const std::wstring& serverPath, const std::wstring& serveOptions,
                    bool force) {
  if (!force) refuseAnotherOwner(scope);
  const HKEY root = rootOf(scope);
  // The class is completed before the ProgID is written, so the ProgID does not lead clients to a
  // class that has no server command yet.
  writeDefault(root, classKey(), L"EdgeSim, the stand-in for Solid Edge");
  // The quotes keep a path with spaces in one piece: C:\My Tools\sim.exe with option serve gives
  // "C:\My Tools\sim.exe" serve.
  const std::wstring command = L"\"" + serverPath + L"\"";
  writeDefault(root, classKey() + L"\\LocalServer32",
               serveOptions.empty() ? command : command + L" " + serveOptions);
  writeDefault(root, classKey() + L"\\ProgID", applicationProgId);
  // Clears only the chosen hive; an entry in the other one stays, even with force.
  if (force) deleteTree(root, progIdKey());  // what another program left there goes
  writeDefault(root, progIdKey(), L"EdgeSim, the stand-in for Solid Edge");
  writeDefault(root, progIdKey() + L"\\CLSID", classText());
}

std::string unregisterServer(RegistrationScope scope) {
  const HKEY root = rootOf(scope);
  std::string done;
  // Read before anything is deleted, because the closing message still needs to know who owned the
  // ProgID.
  const std::optional<std::wstring> owner = progIdClass(root);
  if (owner && isOurs(*owner)) {
    deleteTree(root, progIdKey());
    done = "SolidEdge.Application";
  }
  // The class id is EdgeSim's own, so its key goes even when the ProgID belongs to another
  // program. With both removed, the text reads "SolidEdge.Application and EdgeSim's class".
  if (deleteTree(root, classKey())) done += std::string(done.empty() ? "" : " and ") + "EdgeSim's class";
  const std::string where = nameOf(scope) + "\\Software\\Classes";
  if (done.empty()) return "Nothing of EdgeSim was registered in " + where + ".";
  std::string line = "Removed " + done + " from " + where + ".";
  if (owner && !isOurs(*owner)) line += " SolidEdge.Application belongs to another program and stays.";
  return line;
}

// Asks COM itself instead of reading one hive, so the answer reflects the merged view a client
// gets. It does not show whether the server's command would start.
bool comResolvesToEdgeSim() {
  CLSID resolved{};
  return SUCCEEDED(CLSIDFromProgID(applicationProgId, &resolved)) && IsEqualCLSID(resolved, applicationClass);
}

}  // namespace edgesim::com
