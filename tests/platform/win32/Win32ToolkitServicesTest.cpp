#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/MainWindowDesign.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Toolkit.h"
#include "tests/common/TempFolder.h"

namespace platform::win32 {
namespace {

// What a message box showed when it came up.
struct SeenBox {
  std::string title;
  std::vector<std::string> texts;  // of its static controls
  HICON icon = nullptr;            // the visible icon, if any
  std::vector<int> buttons;        // ids of its buttons
  int defaultButton = 0;
};

enum class Reply { DefaultButton, Close, No };

// Finds the message box of this thread from a timer (the box runs its own modal loop), reads it and
// answers it.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(Reply reply) : m_reply(reply) {
    s_active = this;
    m_timer = ::SetTimer(nullptr, 0, 20, &MessageBoxWatcher::onTimer);
  }
  ~MessageBoxWatcher() {
    ::KillTimer(nullptr, m_timer);
    s_active = nullptr;
  }
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  const std::optional<SeenBox>& seen() const { return m_seen; }

 private:
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (s_active != nullptr && !s_active->m_seen) s_active->look();
  }

  static BOOL CALLBACK findBox(HWND window, LPARAM found) {
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    if (std::wstring(className) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }

  static BOOL CALLBACK readChild(HWND child, LPARAM seen) {
    auto& box = *reinterpret_cast<SeenBox*>(seen);
    wchar_t className[32] = {};
    ::GetClassNameW(child, className, 32);
    const auto style = ::GetWindowLongPtrW(child, GWL_STYLE);
    std::wstring text(256, L'\0');
    text.resize(::GetWindowTextW(child, text.data(), 256));
    if (std::wstring(className) == L"Button") {
      box.buttons.push_back(::GetDlgCtrlID(child));
      if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) box.defaultButton = ::GetDlgCtrlID(child);
    } else if ((style & SS_TYPEMASK) == SS_ICON) {
      if ((style & WS_VISIBLE) != 0)
        box.icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
    } else if (!text.empty()) {
      box.texts.push_back(toUtf8(text));
    }
    return TRUE;
  }

  void look() {
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &MessageBoxWatcher::findBox, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) return;
    SeenBox seen;
    std::wstring title(256, L'\0');
    title.resize(::GetWindowTextW(box, title.data(), 256));
    seen.title = toUtf8(title);
    ::EnumChildWindows(box, &MessageBoxWatcher::readChild, reinterpret_cast<LPARAM>(&seen));
    m_seen = seen;
    if (m_reply == Reply::DefaultButton)
      ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(seen.defaultButton, BN_CLICKED), 0);
    if (m_reply == Reply::No) ::PostMessageW(::GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
    if (m_reply == Reply::Close) ::PostMessageW(box, WM_CLOSE, 0, 0);
  }

  static inline MessageBoxWatcher* s_active = nullptr;
  Reply m_reply;
  UINT_PTR m_timer = 0;
  std::optional<SeenBox> m_seen;
};

struct BoxCase {
  const char* name;
  MessageBoxRequest request;
  Reply reply;
  LPCWSTR icon;  // system icon, or nullptr for none
  std::vector<int> buttons;
  int defaultButton;
  MessageAnswer answer;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

class Win32ToolkitMessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Win32ToolkitMessageBox, CarriesIconButtonsAndDefaultButtonAndGivesTheAnswer) {
  const BoxCase& c = GetParam();
  Win32Toolkit toolkit{mainWindowDesign()};
  MessageBoxWatcher watcher(c.reply);
  const MessageAnswer answer = toolkit.showMessage(c.request);
  ASSERT_TRUE(watcher.seen().has_value());
  const SeenBox& seen = *watcher.seen();
  EXPECT_EQ(seen.title, c.request.caption.empty() ? "Sorvane" : c.request.caption);
  EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), c.request.text), seen.texts.end());
  EXPECT_EQ(seen.icon, c.icon == nullptr ? nullptr : ::LoadIconW(nullptr, c.icon));
  std::vector<int> buttons = seen.buttons;
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, c.buttons);
  EXPECT_EQ(seen.defaultButton, c.defaultButton);
  EXPECT_EQ(answer, c.answer);
}

MessageBoxRequest request(MessageIcon icon, MessageButtons buttons, MessageAnswer defaultButton,
                          std::string caption = "") {
  return {"Zeile eins\r\nZeile zwei: Größe", icon, buttons, defaultButton, std::move(caption)};
}

using I = MessageIcon;
using B = MessageButtons;
using A = MessageAnswer;
// The boxes that the window and the exchange show: information, the warnings before a run (Cancel or OK
// the default), the stop box of a missing text file, the Yes/No question without icon.
INSTANTIATE_TEST_SUITE_P(Cases, Win32ToolkitMessageBox,
                         ::testing::Values(BoxCase{"Information",
                                                   request(I::Information, B::Ok, A::Ok),
                                                   Reply::DefaultButton,
                                                   IDI_INFORMATION,
                                                   {IDOK},
                                                   IDOK,
                                                   A::Ok},
                                           BoxCase{"WarningCancelDefault",
                                                   request(I::Exclamation, B::OkCancel, A::Cancel),
                                                   Reply::DefaultButton,
                                                   IDI_EXCLAMATION,
                                                   {IDOK, IDCANCEL},
                                                   IDCANCEL,
                                                   A::Cancel},
                                           BoxCase{"WarningOkDefault",
                                                   request(I::Exclamation, B::OkCancel, A::Ok),
                                                   Reply::DefaultButton,
                                                   IDI_EXCLAMATION,
                                                   {IDOK, IDCANCEL},
                                                   IDOK,
                                                   A::Ok},
                                           BoxCase{"ClosedOkCancelIsCancel",
                                                   request(I::Exclamation, B::OkCancel, A::Ok),
                                                   Reply::Close,
                                                   IDI_EXCLAMATION,
                                                   {IDOK, IDCANCEL},
                                                   IDOK,
                                                   A::Cancel},
                                           BoxCase{"StopWithOwnCaption",
                                                   request(I::Stop, B::Ok, A::Ok, "Fehler"),
                                                   Reply::Close,
                                                   IDI_HAND,
                                                   {IDOK},
                                                   IDOK,
                                                   A::Ok},
                                           BoxCase{"QuestionIcon",
                                                   request(I::Question, B::Ok, A::Ok),
                                                   Reply::DefaultButton,
                                                   IDI_QUESTION,
                                                   {IDOK},
                                                   IDOK,
                                                   A::Ok},
                                           BoxCase{"YesNoWithoutIcon",
                                                   request(I::None, B::YesNo, A::Yes),
                                                   Reply::DefaultButton,
                                                   nullptr,
                                                   {IDYES, IDNO},
                                                   IDYES,
                                                   A::Yes},
                                           BoxCase{"YesNoNoDefault",
                                                   request(I::None, B::YesNo, A::No),
                                                   Reply::DefaultButton,
                                                   nullptr,
                                                   {IDYES, IDNO},
                                                   IDNO,
                                                   A::No},
                                           BoxCase{"YesNoAnsweredNo",
                                                   request(I::None, B::YesNo, A::Yes),
                                                   Reply::No,
                                                   nullptr,
                                                   {IDYES, IDNO},
                                                   IDYES,
                                                   A::No}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Win32ToolkitStayOnTop, AsksForTheTopmostPlaceAndGivesItBack) {
  Win32Toolkit toolkit{mainWindowDesign()};
  HWND window = toolkit.handle("frmVorlagenAuswahl");
  ::ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(toolkit.setStayOnTop(true, true));
  EXPECT_NE(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_TRUE(toolkit.setStayOnTop(false, false));
  EXPECT_EQ(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

// Registers a kind of file for the test (Wine reads file kinds from HKEY_CLASSES_ROOT, which is the
// machine's classes there), removed again at the end.
class TestFileKind {
 public:
  TestFileKind(const std::wstring& extension, const std::wstring& command) : m_extension(extension) {
    setDefault(extension, m_kind);
    setDefault(m_kind + L"\\shell\\open\\command", command);
  }
  ~TestFileKind() {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, m_extension.c_str());
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, m_kind.c_str());
  }
  TestFileKind(const TestFileKind&) = delete;
  TestFileKind& operator=(const TestFileKind&) = delete;

 private:
  static void setDefault(const std::wstring& key, const std::wstring& value) {
    platform::win32::RegistryKey opened;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                opened.receive(), nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(opened.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }

  std::wstring m_extension;
  std::wstring m_kind = L"SorvaneTest.Log";
};

// The status of ShellExecuteW as it returns it: 2 for a missing file, 31 for a file of no known kind,
// above 32 when the associated program started (here a kind this test registers for itself).
TEST(Win32ToolkitOpen, OpeningAFileReportsTheStatus) {
  sorvane_tests::TempFolder folder("sorvane-open");
  const std::string unknown = folder.file("Sorvane.unbekannt-kind");
  const std::string known = folder.file("Sorvane.sorvanetestlog");
  std::ofstream(unknown) << "log";
  std::ofstream(known) << "log";
  const TestFileKind kind(L".sorvanetestlog", L"C:\\windows\\system32\\cmd.exe /c exit 0");
  Win32Toolkit toolkit{mainWindowDesign()};
  EXPECT_EQ(toolkit.openWithAssociatedProgram(folder.file("Fehlt.log")), 2);
  EXPECT_EQ(toolkit.openWithAssociatedProgram(unknown), 31);
  EXPECT_GT(toolkit.openWithAssociatedProgram(known), 32);
}

}  // namespace
}  // namespace platform::win32
