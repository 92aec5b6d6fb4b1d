#pragma once

#include <functional>
#include <string>

namespace edgesim {

// Replaces a file's content all at once: the content goes to a temporary file in the same folder, is
// flushed to disk and renamed over the file, which keeps its mode (and owner, where allowed). A failure
// at any point, `beforeReplace` included, removes the temporary file and leaves the old file as it was.
// A path that is a symbolic link saves into the file that the link names.
void writeAtomically(const std::string& path, const std::string& content,
                     const std::function<void(const std::string& temporaryPath)>& beforeReplace);

}  // namespace edgesim
