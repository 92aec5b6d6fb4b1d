#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Toolkit.h"
#include "platform/window/ControlSpec.h"

class QWidget;

namespace platform {

class EventRouter;
class WidgetBuilder;

// The window toolkit on Qt Widgets: builds the window from a design table and reports its events to the
// window's handlers. Needs a QApplication; lives on its thread.
class QtToolkit : public Toolkit {
 public:
  explicit QtToolkit(const std::vector<ControlSpec>& design);
  ~QtToolkit() override;
  QtToolkit(const QtToolkit&) = delete;
  QtToolkit& operator=(const QtToolkit&) = delete;

  void setText(const std::string& control, const std::string& text) override;
  std::string text(const std::string& control) override;
  void setValue(const std::string& control, std::int32_t value) override;
  std::int32_t value(const std::string& control) override;
  void setEnabled(const std::string& control, bool enabled) override;
  bool enabled(const std::string& control) override;
  void setVisible(const std::string& control, bool visible) override;
  bool visible(const std::string& control) override;
  void setToolTip(const std::string& control, const std::string& text) override;
  void setFocus(const std::string& control) override;
  void setProgressMinimum(const std::string& control, std::int32_t value) override;
  void setProgressMaximum(const std::string& control, std::int32_t value) override;
  void setProgressValue(const std::string& control, std::int32_t value) override;
  std::int32_t progressMinimum(const std::string& control) override;
  std::int32_t progressMaximum(const std::string& control) override;
  std::int32_t progressValue(const std::string& control) override;
  MessageAnswer showMessage(const MessageBoxRequest& request) override;
  bool setStayOnTop(bool topmost, bool activate) override;
  std::int32_t openWithAssociatedProgram(const std::string& path) override;
  void close() override;
  void runPendingEvents() override;
  int run(WindowHandlers& handlers) override;

  // The widget of a control (the window by its own name); throws std::out_of_range for an unknown name.
  QWidget& widget(const std::string& control) const;
  // Attaches the handlers without showing the window or running the event loop.
  void attach(WindowHandlers& handlers);

 private:
  void addControl(const WidgetBuilder& builder, const ControlSpec& spec);
  template <class Widget>
  Widget& controlAs(const std::string& control) const;

  std::unique_ptr<QWidget> m_window;
  std::string m_windowName;
  std::map<std::string, QWidget*> m_controls;  // owned by m_window through Qt's parent model
  EventRouter* m_router = nullptr;             // owned by m_window
};

}  // namespace platform
