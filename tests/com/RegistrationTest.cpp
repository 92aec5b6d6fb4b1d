#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

#include <optional>
#include <string>

#include "edgesim/com/EdgeSimClasses.h"
#include "platform/win32/ScopedHandle.h"
#include "tests/com/EdgeSimProcess.h"

namespace com_tests {
namespace {

// Relative to a root, so the same path serves HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
const std::wstring progIdKey = L"Software\\Classes\\SolidEdge.Application";
const std::wstring foreignClass = L"{11111111-2222-3333-4444-555555555555}";

std::wstring edgeSimClassKey() {
  // A GUID in braces has 38 characters and a terminator, which fits into 40.
  wchar_t text[40];
  StringFromGUID2(edgesim::com::applicationClass, text, 40);
  return std::wstring(L"Software\\Classes\\CLSID\\") + text;
}

bool keyExists(HKEY root, const std::wstring& path) {
  platform::win32::RegistryKey key;
  return RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, key.receive()) == ERROR_SUCCESS;
}

// Empty when the key or value is missing, is not a string, or does not fit the buffer.
// RegGetValueW takes the size in bytes and terminates the text.
std::optional<std::wstring> progIdClass(HKEY root) {
  wchar_t buffer[128];
  DWORD size = sizeof buffer;
  if (RegGetValueW(root, (progIdKey + L"\\CLSID").c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(buffer);
}

void writeForeignProgId(HKEY root) {
  platform::win32::RegistryKey key;
  ASSERT_EQ(RegCreateKeyExW(root, (progIdKey + L"\\CLSID").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            key.receive(), nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(foreignClass.c_str()),
                 static_cast<DWORD>((foreignClass.size() + 1) * sizeof(wchar_t)));
}

// The run's wrapper registers EdgeSim for all users; each test leaves it so, whatever it changed.
class RegistrationTest : public ::testing::Test {
 protected:
  // Being in the destructor, this also runs after a failed ASSERT. The machine's ProgID is deleted
  // before registering, because a foreign one left there would make register refuse.
  ~RegistrationTest() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, progIdKey.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, edgeSimClassKey().c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, progIdKey.c_str());
    runEdgeSim({"register", "--all-users"});
  }
};

TEST_F(RegistrationTest, AProgIdOfAnotherProgramIsNeverOverwritten) {
  struct Case {
    const char* name;
    HKEY foreignIn;
    std::vector<std::string> arguments;
  };
  // In the third case the foreign ProgID is in the machine branch while register writes for the
  // user, so looking only at its own branch would miss the conflict.
  for (const Case& c : {Case{"all users", HKEY_LOCAL_MACHINE, {"register", "--all-users"}},
                        Case{"this user", HKEY_CURRENT_USER, {"register"}},
                        Case{"this user over all users", HKEY_LOCAL_MACHINE, {"register"}}}) {
    SCOPED_TRACE(c.name);
    runEdgeSim({"unregister", "--all-users"});
    writeForeignProgId(c.foreignIn);
    const ProgramResult refused = runEdgeSim(c.arguments);
    EXPECT_EQ(refused.exitCode, 1u) << refused.output;
    EXPECT_NE(refused.output.find("belongs to another program"), std::string::npos) << refused.output;
    EXPECT_EQ(progIdClass(c.foreignIn), foreignClass);
    // A refusal must come before anything is written, so the class key may not appear in either
    // branch.
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, edgeSimClassKey()));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, edgeSimClassKey()));

    const ProgramResult removal = runEdgeSim({"unregister", "--all-users"});
    EXPECT_EQ(removal.exitCode, 0u) << removal.output;
    EXPECT_EQ(progIdClass(c.foreignIn), foreignClass) << "unregister leaves another program's ProgID";
    // The destructor runs only after the last case, so each case removes its foreign ProgID
    // itself.
    RegDeleteTreeW(c.foreignIn, progIdKey.c_str());
  }
}

TEST_F(RegistrationTest, ForceTakesTheProgIdOver) {
  writeForeignProgId(HKEY_LOCAL_MACHINE);
  const ProgramResult forced = runEdgeSim({"register", "--all-users", "--force"});
  EXPECT_EQ(forced.exitCode, 0u) << forced.output;
  EXPECT_NE(progIdClass(HKEY_LOCAL_MACHINE), foreignClass);
  EdgeSimProcess server;  // and COM finds EdgeSim by it
  EXPECT_TRUE(applicationRuns());
}

TEST_F(RegistrationTest, UnregisterLeavesNothingBehind) {
  for (const auto& [root, scope] :
       {std::pair{HKEY_LOCAL_MACHINE, "--all-users"}, std::pair{HKEY_CURRENT_USER, ""}}) {
    SCOPED_TRACE(scope);
    std::vector<std::string> registering{"register"};
    std::vector<std::string> unregistering{"unregister"};
    // An empty scope is left out, as it would otherwise reach the program as an empty quoted
    // argument.
    if (*scope) {
      registering.push_back(scope);
      unregistering.push_back(scope);
    }
    // The exit code is not checked, because registering for this user can give 3 although the keys
    // are written. The two ASSERTs look at the keys instead.
    runEdgeSim(registering);
    ASSERT_TRUE(keyExists(root, edgeSimClassKey()));
    ASSERT_TRUE(progIdClass(root).has_value());
    const ProgramResult removal = runEdgeSim(unregistering);
    EXPECT_EQ(removal.exitCode, 0u) << removal.output;
    EXPECT_FALSE(keyExists(root, edgeSimClassKey()));
    EXPECT_FALSE(keyExists(root, progIdKey));
  }
}

// Wine 8's COM reads classes from HKEY_LOCAL_MACHINE only, so a registration for this user is written but
// not found: register says so with a status of its own.
TEST_F(RegistrationTest, ARegistrationThatComDoesNotResolveHasItsOwnStatus) {
  // A registration for all users would let COM resolve the class, and the status under test would
  // not occur.
  runEdgeSim({"unregister", "--all-users"});
  const ProgramResult registered = runEdgeSim({"register"});
  EXPECT_EQ(registered.exitCode, 3u) << registered.output;
  EXPECT_NE(registered.output.find("--all-users"), std::string::npos) << registered.output;
  EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, edgeSimClassKey()));
}

}  // namespace
}  // namespace com_tests
