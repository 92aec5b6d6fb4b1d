/*
 * Writes and reads test files in binary mode, so line ends come back exactly as given, and creates
 * parent folders on the way.
 */
#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string TempFolder::write(const std::string& relative, const std::string& content) const {
  const std::filesystem::path target = file(relative);
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << content;
  return target.string();
}

std::string TempFolder::read(const std::string& relative) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file(relative), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}
