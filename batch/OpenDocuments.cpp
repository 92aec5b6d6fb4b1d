#include "batch/OpenDocuments.h"

#include <algorithm>

OpenDocuments OpenDocuments::of(const solidedge::Variant& documents) {
  OpenDocuments open;
  solidedge::ignoreFailure([&] {
    for (const solidedge::Variant& document : documents.items())
      open.m_names.push_back(document.get("FullName").asText());
  });
  return open;
}

bool OpenDocuments::contains(const std::string& path, platform::FileSystem& files) const {
  return std::any_of(m_names.begin(), m_names.end(),
                     [&](const std::string& name) { return files.sameFile(name, path); });
}
