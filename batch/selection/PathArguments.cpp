#include "batch/selection/PathArguments.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/Factory.h"
#include "platform/PathText.h"
#include "platform/ini/IniText.h"
#include "support/Text.h"

namespace fs = std::filesystem;

std::vector<std::string> readPathList(const std::string& file, platform::FileSystem& files,
                                      std::istream& input) {
  std::string content;
  if (file == "-") {
    std::ostringstream all;
    all << input.rdbuf();
    if (input.bad()) throw std::runtime_error("standard input cannot be read");
    content = all.str();
  } else {
    if (!files.fileExists(file)) throw std::runtime_error(file + " is no readable file");
    try {
      content = files.readFile(file);
    } catch (const std::exception& error) {
      throw std::runtime_error(file + " cannot be read: " + error.what());
    }
  }
  // A list saved by a Windows editor begins with a byte-order mark (UTF-8 or UTF-16), which says the
  // encoding and is no part of the first path. Without one the bytes are the paths (a POSIX name need
  // not be UTF-8).
  const bool marked = content.starts_with("\xEF\xBB\xBF") || content.starts_with("\xFF\xFE") ||
                      content.starts_with("\xFE\xFF");
  if (marked) content = platform::ini::decodeIniBytes(content).text;
  std::vector<std::string> paths;
  std::istringstream lines(content);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = text::trimBlanks(line);
    if (!line.empty()) paths.push_back(line);
  }
  return paths;
}

std::string absolutePath(const std::string& path) {
  std::string result = platform::pathText(fs::absolute(platform::fileSystemPath(path)).lexically_normal());
  const platform::PathRules& rules = platform::pathRules();
  while (result.size() > 1 && rules.endsWithSeparator(result) && result[result.size() - 2] != ':')
    result.pop_back();
  return result;
}

std::vector<std::string> pathEntries(const std::vector<std::string>& given, platform::FileSystem& files,
                                     std::string& missing) {
  std::vector<std::string> entries;
  for (const std::string& path : given) {
    const bool tree = platform::pathRules().isTreeEntry(path);
    const std::string folder = tree ? path.substr(0, path.size() - 1) : path;
    if (!files.folderExists(folder) && (tree || !files.fileExists(path))) {
      if (missing.empty()) missing = path;
      continue;
    }
    std::string entry = absolutePath(folder);
    if (tree) entry += std::string(1, platform::folderSeparator()) + "*";  // the tree marker
    entries.push_back(entry);
  }
  return entries;
}
