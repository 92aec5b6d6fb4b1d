#pragma once

#include <memory>

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/DirectoryService.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/Metafile.h"
#include "platform/PrivateProfile.h"
#include "platform/ProcessService.h"
#include "platform/SettingsStore.h"
#include "platform/Toolkit.h"

namespace platform {

// The platform services a layer needs, handed down from the composition root. Tests put fakes in any
// slot. `window` is empty until the main window exists (and in tests that have none).
struct Services {
  std::shared_ptr<FileSystem> files;
  std::shared_ptr<PrivateProfile> profile;
  std::shared_ptr<SettingsStore> settings;
  std::shared_ptr<DirectoryService> directories;
  std::shared_ptr<ProcessService> processes;
  std::shared_ptr<Clock> clock;
  std::shared_ptr<Locale> locale;
  std::shared_ptr<Clipboard> clipboard;
  std::shared_ptr<MetafileService> metafiles;
  std::shared_ptr<Toolkit> window;
};

}  // namespace platform
