#include "platform/win32/Win32SettingsStore.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ServiceError.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {
namespace {

using namespace std::string_literals;

// An application key of this test's own, removed afterwards.
class SettingsStoreTest : public ::testing::Test {
 protected:
  ~SettingsStoreTest() override {
    ::RegDeleteTreeW(HKEY_CURRENT_USER,
                     (L"Software\\VB and VBA Program Settings\\" + toWide(application)).c_str());
  }

  // The value as the registry holds it, read past the store.
  static std::wstring registryText(const std::wstring& subKey, const std::wstring& name) {
    wchar_t text[512] = {};
    DWORD size = sizeof text;
    DWORD type = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), RRF_RT_ANY, &type, text, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
      return L"<not a REG_SZ>";
    }
    return text;
  }

  const std::string application = "SorvaneTest" + std::to_string(::GetCurrentProcessId());
  Win32SettingsStore store;
};

TEST_F(SettingsStoreTest, TextsRoundTripExactlyThroughTheRegistryKey) {
  for (const std::string& text : {" /vorlagen "s, "\"Normal.dft\""s, "'x'"s, ""s, "C:\\Zeichnungen\\Größe €"s,
                                  std::string(3000, 'x'), "a=b ; c"s}) {
    store.save(application, "PathAndTemplate", "LastPath", text);
    EXPECT_EQ(store.get(application, "PathAndTemplate", "LastPath", "none"), text);
  }
  store.save(application, "PathAndTemplate", "NormalTemplate", " Normal.dft ");
  EXPECT_EQ(
      registryText(L"Software\\VB and VBA Program Settings\\" + toWide(application) + L"\\PathAndTemplate",
                   L"NormalTemplate"),
      L" Normal.dft ");
  EXPECT_EQ(store.get(application, "pathandtemplate", "normaltemplate", ""), " Normal.dft ");
}

TEST_F(SettingsStoreTest, MissingOrForeignValuesGiveTheDefault) {
  EXPECT_EQ(store.get(application, "PathAndTemplate", "LastPath", "default"), "default");
  store.save(application, "PathAndTemplate", "ExchangeBy", "1");
  EXPECT_EQ(store.get(application, "Other", "ExchangeBy", "default"), "default");
  EXPECT_EQ(store.get(application, "PathAndTemplate", "Missing", "default"), "default");

  const DWORD number = 1;
  RegistryKey key;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, Win32SettingsStore::sectionKey(application, "S").c_str(), 0,
                              nullptr, 0, KEY_SET_VALUE, nullptr, key.receive(), nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(key.get(), L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  EXPECT_EQ(store.get(application, "S", "Number", "default"), "default");
}

TEST_F(SettingsStoreTest, TextsARegistryTextCannotHoldAreRefused) {
  EXPECT_THROW(store.save(application, "S", "k", "a\0b"s), ServiceError);
  EXPECT_THROW(store.save(application, "a\\b", "k", "v"), ServiceError);
  EXPECT_THROW(store.save("", "S", "k", "v"), ServiceError);
  EXPECT_EQ(store.get(application, "a\\b", "k", "default"), "default");
}

}  // namespace
}  // namespace platform::win32
