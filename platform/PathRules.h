#pragma once

#include <string>
#include <string_view>

namespace platform {

// How the platform's paths are written, for the code that joins, splits, tests and compares them. The
// factory picks the rules of the platform being built for (pathRules()).
struct PathRules {
  char separator;                   // joins folders and names
  std::string_view separators;      // any of these ends a folder on input (the separator first)
  std::string_view nameSeparators;  // any of these ends the folder part when a file name is split off
  bool ignoreCase;                  // two paths that differ only in letter case name the same file
  bool drives;                      // drive letters and network drives exist
  // Comment characters of the configuration file's [Folder] section. Where paths begin with the
  // separator ("/" on POSIX) it cannot also start a comment, or every folder entry would be dropped.
  std::string_view folderComments;

  bool isSeparator(char c) const { return separators.find(c) != std::string_view::npos; }
  bool endsWithSeparator(std::string_view path) const { return !path.empty() && isSeparator(path.back()); }
  // The folder with one closing separator; one already there (of any accepted form) is kept.
  std::string withClosingSeparator(std::string folder) const {
    if (!endsWithSeparator(folder)) folder += separator;
    return folder;
  }
  // A [Folder] entry that names the folder with all its subfolders ends in a separator and "*".
  bool isTreeEntry(std::string_view entry) const {
    return entry.size() >= 2 && entry.back() == '*' && isSeparator(entry[entry.size() - 2]);
  }
};

// "/" only; "\" is a file-name character but is taken as a folder end when a name is split off; exact.
inline constexpr PathRules posixPathRules{'/', "/", "/\\", false, false, ";*#"};
// "\" with "/" accepted on input; drive letters; letter case ignored as the file system ignores it.
inline constexpr PathRules windowsPathRules{'\\', "\\/", "\\/", true, true, "/;*#"};

}  // namespace platform
