#pragma once

#include <string>

namespace platform {

// Whole-file access for a program that keeps each document in one file (EdgeSim); replacing a file's
// content is writeFileAtomically (AtomicFile.h). Paths are UTF-8. The failing operations throw
// ServiceError.

// The file's bytes; a folder fails as permission denied.
std::string readDocumentFile(const std::string& path);

// The read-only attribute as Windows knows it; on POSIX: none of the file's write-permission bits is set,
// which holds for root too, who could write the file anyway.
bool isReadOnlyFile(const std::string& path);

// The path made absolute and normalised ("." and ".." resolved, separators the platform's), as a
// document's full name.
std::string absoluteDocumentPath(const std::string& path);

}  // namespace platform
