#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/clsDirectory.h"

namespace sorvane_bench {

constexpr int folderCount = 1000;
constexpr int filesPerFolder = 100;

// The tree of the directory-scan benchmarks below `root`: 10 top folders with 99 subfolders each (1 000
// folders) of 100 files, a quarter of them drafts.
inline void makeScanTree(const std::filesystem::path& root) {
  int made = 0;
  for (int top = 0; made < folderCount; ++top) {
    const std::filesystem::path topFolder = root / ("top" + std::to_string(top));
    for (int sub = 0; sub < 100 && made < folderCount; ++sub, ++made) {
      const std::filesystem::path folder = sub == 0 ? topFolder : topFolder / ("sub" + std::to_string(sub));
      std::filesystem::create_directories(folder);
      for (int f = 0; f < filesPerFolder; ++f)
        std::ofstream(folder / ("file" + std::to_string(f) + (f % 4 == 0 ? ".dft" : ".txt")));
    }
  }
}

// The batch run's collection step (run/BatchFolders) for a tree entry: the root and every folder below it,
// then the drafts of each, in one collection; the count found.
inline std::size_t collectDrafts(clsDirectory& directory, const std::string& root) {
  FileCollection collection("*.dft");
  std::shared_ptr<PathList> folders = newPathList();
  folders->add(root, root);
  std::string pattern = "*.*";
  std::int32_t number = 0;
  bool keyed = true;
  directory.sammleUnterverzeichnisse(root, folders, pattern, number, keyed, &collection);
  std::shared_ptr<PathList> drafts;
  for (const std::string& folder : *folders)
    directory.sammleDateien(folder, drafts, "*.dft", 0, 0, &collection);
  return drafts ? drafts->count() : 0;
}

}  // namespace sorvane_bench
