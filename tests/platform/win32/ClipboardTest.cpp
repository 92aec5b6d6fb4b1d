#include "platform/win32/Win32Clipboard.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ServiceError.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32ProcessService.h"
#include "tests/platform/win32/TestHelper.h"

namespace sorvane_tests {
namespace {

using namespace std::chrono_literals;
using platform::win32::Win32Clipboard;

// Another program that holds the clipboard open for a while; constructed once it has it.
class ClipboardHolder {
 public:
  explicit ClipboardHolder(std::chrono::milliseconds hold) {
    const std::wstring name = L"SorvaneClipboardHeld" + std::to_wstring(::GetCurrentProcessId());
    m_held.reset(::CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    m_id = m_processes.start(testHelperCommand("hold-clipboard " + platform::win32::toUtf8(name) + " " +
                                               std::to_string(hold.count())));
    if (::WaitForSingleObject(m_held.get(), 10000) != WAIT_OBJECT_0)
      throw std::runtime_error("the holder never held");
  }
  ~ClipboardHolder() { m_processes.terminate(m_id, 1); }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;

 private:
  platform::win32::Win32ProcessService m_processes;
  platform::win32::FileHandle m_held;
  std::uint32_t m_id = 0;
};

TEST(Win32Clipboard, ContentRoundTripsAndOtherFormatsReadAsEmpty) {
  Win32Clipboard clipboard;
  clipboard.write(std::string("{\"objects\":[\"Größe\"]}\0tail", 29));
  EXPECT_EQ(clipboard.read(), std::string("{\"objects\":[\"Größe\"]}\0tail", 29));
  EXPECT_EQ(Win32Clipboard(L"Another.Format").read(), "");
  clipboard.clear();
  EXPECT_EQ(clipboard.read(), "");
}

// What a copy is seen by, whatever format the other program writes.
TEST(Win32Clipboard, ChangeStampChangesWithEveryWriteAndClearInAnyFormat) {
  Win32Clipboard clipboard;
  Win32Clipboard other(L"Another.Format");
  const std::uint64_t before = clipboard.changeStamp();
  other.write("x");
  const std::uint64_t written = clipboard.changeStamp();
  EXPECT_NE(written, before);
  clipboard.read();
  EXPECT_EQ(clipboard.changeStamp(), written);
  clipboard.clear();
  EXPECT_NE(clipboard.changeStamp(), written);
}

TEST(Win32Clipboard, EmptiedWhileAnotherProgramHadItOpenAMoment) {
  Win32Clipboard clipboard;
  clipboard.write("copied sheet");
  const auto start = std::chrono::steady_clock::now();
  {
    const ClipboardHolder holder(500ms);
    clipboard.clear();
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms) << "cleared while the other program held it";
  EXPECT_EQ(::CountClipboardFormats(), 0);
  EXPECT_EQ(clipboard.read(), "");
}

TEST(Win32Clipboard, GivesUpWhenTheOtherProgramHoldsItTooLong) {
  Win32Clipboard impatient(L"EdgeSim.DrawingObjects", 200ms);
  impatient.write("kept");
  const ClipboardHolder holder(3000ms);
  EXPECT_THROW(impatient.clear(), platform::ServiceError);
}

}  // namespace
}  // namespace sorvane_tests
