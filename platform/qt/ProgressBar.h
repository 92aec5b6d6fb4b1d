#pragma once

#include <QProgressBar>

class QPaintEvent;

namespace platform {

// A progress bar that shows an empty range (a run over nothing, 0 to 0) as an empty bar, where
// QProgressBar would show its busy animation. The range stays as it was set.
class ProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
