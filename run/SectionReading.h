#pragma once

#include <string>

// How the run reads the configuration file's sections [Sheetnames] and [Folder].
namespace section {

inline constexpr const char* sheetnameComments = "/;*#";
// A remark behind an entry begins with " \*".
inline constexpr const char* trailer = " \\*";
// The platform's comment characters of [Folder] (PathRules::folderComments): where paths begin with the
// folder separator ("/" on POSIX) it cannot also start a comment, or every folder entry would be dropped.
// Sheet names have no such reason, so [Sheetnames] keeps all four.
std::string folderComments();

}  // namespace section
