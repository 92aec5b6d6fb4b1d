#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

// Paths of a list file, one a line: a UTF-8 byte-order mark, a closing CR and blanks around a path are
// dropped, empty lines skipped. "-" reads `input`. Throws with the reason when the file cannot be read.
std::vector<std::string> readPathList(const std::string& file, platform::FileSystem& files,
                                      std::istream& input);

// The paths given, as the batch's folder collection takes them: absolute (Solid Edge opens files from a
// folder of its own), a tree entry (ending in the separator and "*") kept as one. `missing` receives the
// first path that is neither a folder nor a file; the result is then incomplete.
std::vector<std::string> pathEntries(const std::vector<std::string>& given, platform::FileSystem& files,
                                     std::string& missing);

// The path made absolute and normal, without a closing separator (but for a root).
std::string absolutePath(const std::string& path);
