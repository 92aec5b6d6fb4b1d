#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file access for a program that keeps each document in one file (EdgeSim). Paths are UTF-8.
// The failing operations throw ServiceError.

// The file's bytes; a folder fails as permission denied.
std::string readDocumentFile(const std::string& path);

// Replaces the file's content all at once: the content goes to a temporary file in the same folder, is
// flushed to disk and replaces the file, which keeps its permissions (mode and owner where allowed on
// POSIX, attributes on Windows). A failure at any point, `beforeReplace` included, removes the temporary
// file and leaves the old file as it was. A path that is a link saves into the file that the link names.
void replaceDocumentFile(const std::string& path, std::string_view content,
                         const std::function<void(const std::string& temporaryPath)>& beforeReplace = {});

// The read-only attribute as Windows knows it; on POSIX: none of the file's write-permission bits is set,
// which holds for root too, who could write the file anyway.
bool isReadOnlyFile(const std::string& path);

// The path made absolute and normalised ("." and ".." resolved, separators the platform's), as a
// document's full name.
std::string absoluteDocumentPath(const std::string& path);

}  // namespace platform
