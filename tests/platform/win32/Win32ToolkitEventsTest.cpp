#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/MainWindowDesign.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Toolkit.h"
#include "tests/common/RecordingHandlers.h"

namespace platform::win32 {
namespace {

using testing::RecordingHandlers;

// An HDROP as the shell gives it with WM_DROPFILES: DROPFILES followed by the wide paths, each ending in
// NUL, and one NUL more (two for no path). Whoever handles the message frees it (DragFinish).
HDROP dropOf(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const std::wstring& path : paths)
    list += path + L'\0';
  list += paths.empty() ? std::wstring(2, L'\0') : std::wstring(1, L'\0');
  const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

class Win32ToolkitEvents : public ::testing::Test {
 protected:
  void SetUp() override { toolkit.attach(handlers); }

  // A key as the keyboard delivers it to the box: WM_CHAR through the window's message handling.
  void type(const std::string& control, wchar_t character) {
    ::SendMessageW(toolkit.handle(control), WM_CHAR, character, 1);
  }
  void typeText(const std::string& control, const std::wstring& characters) {
    for (wchar_t character : characters)
      type(control, character);
  }
  void click(const std::string& control) { ::SendMessageW(toolkit.handle(control), BM_CLICK, 0, 0); }
  std::pair<DWORD, DWORD> selection(const std::string& control) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(toolkit.handle(control), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  Win32Toolkit toolkit{mainWindowDesign()};
  RecordingHandlers handlers;
};

TEST_F(Win32ToolkitEvents, ClicksReachTheHandlerAfterACheckBoxHasToggled) {
  std::vector<std::int32_t> valueAtClick;
  handlers.clickHook = [&](const std::string& control) {
    if (control == "chkForm") valueAtClick.push_back(toolkit.value("chkForm"));
  };
  toolkit.setValue("chkForm", 0);
  click("chkForm");
  click("cmdStart");
  click("chkForm");
  click("optCpyCust(0)");
  EXPECT_EQ(handlers.clicks, (std::vector<std::string>{"chkForm", "cmdStart", "chkForm", "optCpyCust(0)"}));
  EXPECT_EQ(valueAtClick, (std::vector<std::int32_t>{1, 0}));
}

TEST_F(Win32ToolkitEvents, ValuesAndTextsSetFromCodeRaiseNoHandler) {
  toolkit.setValue("chkForm", 1);
  toolkit.setValue("optCpyCust(1)", 1);
  toolkit.setText("frmPath", "C:\\Daten\\");
  EXPECT_TRUE(handlers.clicks.empty());
  EXPECT_TRUE(handlers.keyPresses.empty());
}

TEST_F(Win32ToolkitEvents, KeyPressesReachTheHandlerBeforeTheKeyTakesEffect) {
  std::vector<std::string> textAtKey;
  handlers.keyHook = [&](const std::string& control, std::int32_t&) {
    textAtKey.push_back(toolkit.text(control));
  };
  typeText("frmPath", L"ab");
  type("frmPath", L'\r');
  ::SendMessageW(toolkit.handle("frmNormal"), EM_SETSEL, 10, 10);  // the caret behind Normal.dft
  type("frmNormal", L'\b');
  EXPECT_EQ(textAtKey, (std::vector<std::string>{"", "a", "ab", "Normal.dft"}));
  EXPECT_EQ(toolkit.text("frmPath"), "ab");  // Enter changes nothing in a one-line box
  EXPECT_EQ(toolkit.text("frmNormal"), "Normal.df");
  ASSERT_EQ(handlers.keyPresses.size(), 4U);
  EXPECT_EQ(handlers.keyPresses[0].control, "frmPath");
  EXPECT_EQ(handlers.keyPresses[0].keyAscii, 'a');
  EXPECT_EQ(handlers.keyPresses[2].keyAscii, 13);
  EXPECT_EQ(handlers.keyPresses[3].control, "frmNormal");
  EXPECT_EQ(handlers.keyPresses[3].keyAscii, 8);
}

// A character beyond the basic plane comes as two WM_CHAR; the handler sees it once, whole.
TEST_F(Win32ToolkitEvents, ACharacterOfTwoUtf16UnitsIsOneKeyPress) {
  typeText("frmPath", L"\U0001F4D0");
  ASSERT_EQ(handlers.keyPresses.size(), 1U);
  EXPECT_EQ(handlers.keyPresses[0].keyAscii, 0x1F4D0);
  EXPECT_EQ(toolkit.text("frmPath"), "\xF0\x9F\x93\x90");
}

TEST_F(Win32ToolkitEvents, HandlerMayReplaceTheTextSwallowOrChangeTheKey) {
  handlers.keyHook = [&](const std::string& control, std::int32_t& keyAscii) {
    if (keyAscii == 'x') keyAscii = 0;
    if (keyAscii == 'a') keyAscii = 'B';
    if (keyAscii == '\\') toolkit.setText(control, "neu");
  };
  toolkit.setText("frmNormal", "Plan");
  type("frmNormal", L'x');
  EXPECT_EQ(toolkit.text("frmNormal"), "Plan");
  type("frmNormal", L'a');
  EXPECT_EQ(toolkit.text("frmNormal"), "PlanB");
  type("frmNormal", L'\\');
  EXPECT_EQ(toolkit.text("frmNormal"), "neu\\");  // the key goes behind the new text
  EXPECT_EQ(handlers.keyPresses.size(), 3U);      // the replacement key is not reported again
}

// The file box's handler gives the box its own text back on every key (nothing to cut): the selection
// stays, and the typed key replaces it.
TEST_F(Win32ToolkitEvents, TypingReplacesASelectionWhileTheHandlerRewritesTheText) {
  handlers.keyHook = [&](const std::string& control, std::int32_t&) {
    const std::string text = toolkit.text(control);
    toolkit.setText(control, text.substr(text.find_last_of('\\') + 1));
  };
  ::SendMessageW(toolkit.handle("frmNormal"), EM_SETSEL, 0, 6);  // "Normal" of Normal.dft
  typeText("frmNormal", L"Firma");
  EXPECT_EQ(toolkit.text("frmNormal"), "Firma.dft");
  EXPECT_EQ(selection("frmNormal"), (std::pair<DWORD, DWORD>{5, 5}));
  // A backslash typed is cut away with everything before it at the next key.
  ::SendMessageW(toolkit.handle("frmNormal"), EM_SETSEL, 9, 9);
  typeText("frmNormal", L"\\N");
  EXPECT_EQ(toolkit.text("frmNormal"), "N");
}

TEST_F(Win32ToolkitEvents, AFileDroppedOnEachTextBoxReachesTheHandler) {
  for (const char* box : {"frmPath", "frmNormal"}) {
    ::PostMessageW(
        toolkit.handle(box), WM_DROPFILES,
        reinterpret_cast<WPARAM>(dropOf({L"C:\\Vorlagen\\Firma Neu.dft", L"C:\\Vorlagen\\Zwei.dft"})), 0);
  }
  toolkit.runPendingEvents();
  ASSERT_EQ(handlers.drops.size(), 2U);
  EXPECT_EQ(handlers.drops[0].control, "frmPath");
  EXPECT_EQ(handlers.drops[1].control, "frmNormal");
  EXPECT_EQ(handlers.drops[1].paths,
            (std::vector<std::string>{"C:\\Vorlagen\\Firma Neu.dft", "C:\\Vorlagen\\Zwei.dft"}));
}

TEST_F(Win32ToolkitEvents, TheTextBoxesAcceptFilesAndADropWithoutFilesIsIgnored) {
  for (const char* box : {"frmPath", "frmNormal"})
    EXPECT_NE(::GetWindowLongPtrW(toolkit.handle(box), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << box;
  ::PostMessageW(toolkit.handle("frmPath"), WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf({})), 0);
  toolkit.runPendingEvents();
  EXPECT_TRUE(handlers.drops.empty());
}

TEST_F(Win32ToolkitEvents, CloseFromCodeOrTitleBarRaisesOnCloseOnce) {
  HWND window = toolkit.handle("frmVorlagenAuswahl");
  ::ShowWindow(window, SW_SHOW);
  ::SendMessageW(window, WM_CLOSE, 0, 0);
  toolkit.close();
  EXPECT_EQ(handlers.closes, 1);
  EXPECT_FALSE(::IsWindowVisible(window));
  EXPECT_TRUE(toolkit.closeReported());
  EXPECT_EQ(toolkit.text("frmNormal"), "Normal.dft");  // readable by the close steps
}

TEST_F(Win32ToolkitEvents, TitleBarCloseDuringAHandlerLeavesTheWindowOpenUntilItClosesItself) {
  HWND window = toolkit.handle("frmVorlagenAuswahl");
  ::ShowWindow(window, SW_SHOW);
  handlers.clickHook = [&](const std::string&) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);  // arrives while the run lets pending events through
    toolkit.runPendingEvents();
    EXPECT_EQ(handlers.closes, 1);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_FALSE(toolkit.closeReported());
    toolkit.close();  // the window, when its run is done
  };
  click("cmdStart");
  EXPECT_EQ(handlers.closes, 2);
  EXPECT_FALSE(::IsWindowVisible(window));
}

TEST_F(Win32ToolkitEvents, RunShowsTheWindowRaisesLoadAndEndsWithTheClose) {
  handlers.loadHook = [&] {
    EXPECT_TRUE(::IsWindowVisible(toolkit.handle("frmVorlagenAuswahl")));
    ::PostMessageW(toolkit.handle("cmdCancel"), BM_CLICK, 0, 0);
  };
  handlers.clickHook = [&](const std::string& control) {
    if (control == "cmdCancel") toolkit.close();
  };
  EXPECT_EQ(toolkit.run(handlers), 0);
  EXPECT_EQ(handlers.loads, 1);
  EXPECT_EQ(handlers.clicks, std::vector<std::string>{"cmdCancel"});
  EXPECT_EQ(handlers.closes, 1);
}

}  // namespace
}  // namespace platform::win32
