#pragma once

#include <string>

#include "platform/PathRules.h"
#include "platform/Services.h"

namespace platform {

// The one place that picks this platform's implementations. `applicationName` names the settings
// store's folder. The window slot stays empty: the composition root sets it.
Services createServices(const std::string& applicationName = "Sorvane");

// The path rules of this platform (posixPathRules or windowsPathRules).
const PathRules& pathRules();

// A write to a pipe or socket whose reader is gone, or beyond the file-size limit, fails with its error
// (EPIPE, EFBIG) instead of ending the process, so that the caller reports it and goes on. Called first by
// each program's main; commands the process service starts get the default behaviour back.
void ignoreWriteSignals();

// Whether two paths that differ only in letter case name the same file on this platform.
inline bool pathsIgnoreCase() {
  return pathRules().ignoreCase;
}

// The folder separator that the program joins and tests folders with ("/" on POSIX, "\" on Windows).
inline char folderSeparator() {
  return pathRules().separator;
}

// Folder of the running executable, without a closing separator.
std::string executableFolder();

// EdgeSim's per-user runtime folder (socket and clipboard): the folder of $EDGESIM_SOCKET, else
// $XDG_RUNTIME_DIR/EdgeSim, else /tmp/EdgeSim-<uid>. Created with mode 0700; throws ServiceError when it
// is a link or another user owns it.
std::string edgeSimRuntimeFolder();
std::string edgeSimSocketPath();

}  // namespace platform
