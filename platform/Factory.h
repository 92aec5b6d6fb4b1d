#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/PathRules.h"
#include "platform/Services.h"

namespace platform {

// Gives the folder of the clipboard that the program shares with the CAD application, looked up at each
// use, where the platform has no desktop clipboard for them: on POSIX the file "clipboard" in that folder
// (EdgeSim's runtime folder, which the composition root names).
using SharedClipboardFolder = std::function<std::string()>;

// The one place that picks this platform's implementations. `applicationName` names the settings
// store's folder. Without a shared clipboard folder the clipboard is this process's own, in memory (on
// POSIX). The window slot stays empty: the composition root sets it.
Services createServices(const std::string& applicationName = "Sorvane",
                        SharedClipboardFolder sharedClipboardFolder = {});

// The platform's way of making sheet pictures and turning them into browser pictures.
std::shared_ptr<MetafileService> createMetafileService();

// The path rules of this platform (posixPathRules or windowsPathRules).
const PathRules& pathRules();

// A write to a pipe or socket whose reader is gone, or beyond the file-size limit, fails with its error
// (EPIPE, EFBIG) instead of ending the process, so that the caller reports it and goes on. Called first by
// each program's main; commands the process service starts get the default behaviour back. Windows has
// no such signals: there it does nothing.
void ignoreWriteSignals();

// Whether two paths that differ only in letter case name the same file on this platform.
inline bool pathsIgnoreCase() {
  return pathRules().ignoreCase;
}

// The folder separator that the program joins and tests folders with ("/" on POSIX, "\" on Windows).
inline char folderSeparator() {
  return pathRules().separator;
}

// Sets an environment variable of this process, or removes it when `value` is empty (tests and the
// programs that start children with a changed environment).
void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

// Whether the process's standard error is a terminal (a console program redraws its progress line there).
bool standardErrorIsTerminal();

// Folder of the running executable, without a closing separator.
std::string executableFolder();

}  // namespace platform
