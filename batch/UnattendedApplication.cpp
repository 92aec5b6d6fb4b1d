#include "batch/UnattendedApplication.h"

#include <utility>

#include "solidedge/automation/Automation.h"

namespace {

struct Setting {
  const char* name;
  bool unattended;
};

// Documented by name only; the Parts give no numbers for ScreenUpdating and DelayCompute.
constexpr Setting settings[] = {
    {"DisplayAlerts", false},
    {"Interactive", false},
    {"ScreenUpdating", false},
    {"DelayCompute", true},
};

}  // namespace

UnattendedApplication::UnattendedApplication(solidedge::Variant application)
    : m_application(std::move(application)) {
  if (m_application.isNothing()) return;
  for (const Setting& setting : settings) {
    solidedge::ignoreFailure([&] {
      solidedge::Variant earlier = m_application.get(setting.name);
      m_application.put(setting.name, setting.unattended);
      m_changed.push_back({setting.name, std::move(earlier)});
    });
  }
}

UnattendedApplication::~UnattendedApplication() {
  for (auto earlier = m_changed.rbegin(); earlier != m_changed.rend(); ++earlier)
    solidedge::ignoreFailure([&] { m_application.put(earlier->name, earlier->value); });
}
