#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/Toolkit.h"
#include "platform/win32/Win32ControlTable.h"
#include "platform/win32/Win32ToolTips.h"
#include "platform/win32/Win32WindowLayout.h"

namespace platform::win32 {

// Carries the messages of the window and its controls to the window's handlers: clicks of buttons, check
// boxes and option buttons (after they took their new value); key presses on the text boxes before the
// key takes effect (the handler may swallow or replace the key); files dropped on the text boxes that
// accept them; the window's close, reported once whichever way it closes. A close through the title bar
// while a handler is under way (a run letting events through) is reported but leaves the window open: the
// window closes itself from code when it is ready, and that close is reported as the window's close. No
// exception leaves a handler into Win32.
//
// Also keeps the window in shape: paints the frames and the captions' colours, lays the window out again
// when its DPI changes, and gives the focus back to the control that had it when the window is activated
// again. The window's procedure data is this router (see windowProcedure); it must outlive the window.
class Win32MessageRouter {
 public:
  Win32MessageRouter(const Win32ControlTable& controls, Win32WindowLayout& layout);
  Win32MessageRouter(const Win32MessageRouter&) = delete;
  Win32MessageRouter& operator=(const Win32MessageRouter&) = delete;

  // The window class's procedure; the creation parameter of the window is the router.
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Routes the messages of a text box or frame through the router; other controls need none.
  void watch(const Win32Control& control);
  // The tooltips that a new layout resizes; set once they exist.
  void setToolTips(Win32ToolTips& toolTips) { m_toolTips = &toolTips; }

  void attach(WindowHandlers& handlers) { m_handlers = &handlers; }
  void load();
  // Reports the close and hides the window; its controls stay readable.
  void closeWindow();
  bool closeReported() const { return m_closeReported; }

 private:
  static LRESULT CALLBACK controlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR router);
  LRESULT onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onControlMessage(const Win32Control& control, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onFrameMessage(const Win32Control& frame, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onCharacter(const Win32Control& control, WPARAM wParam, LPARAM lParam);
  LRESULT onColour(HDC dc, HWND control) const;
  void onFilesDropped(const Win32Control& control, HDROP drop);
  void onCommand(WPARAM wParam, LPARAM lParam);
  void onCloseRequest();
  void onDpiChanged(HWND window, UINT dpi, const RECT& suggested);
  void reportClose();
  template <class Call>
  void deliver(Call call);

  const Win32ControlTable& m_controls;
  Win32WindowLayout& m_layout;
  Win32ToolTips* m_toolTips = nullptr;   // not owned; outlives the window
  WindowHandlers* m_handlers = nullptr;  // not owned; outlives the message loop
  HWND m_lastFocus = nullptr;            // given back when the window is activated again
  int m_handlersUnderway = 0;
  bool m_closeReported = false;
  wchar_t m_pendingHighSurrogate = 0;
};

}  // namespace platform::win32
