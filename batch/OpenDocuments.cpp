#include "batch/OpenDocuments.h"

#include <algorithm>
#include <utility>

KnownFile KnownFile::of(std::string path, platform::DirectoryService& directories) {
  std::optional<platform::FileIdentity> identity = path.empty() ? std::nullopt : directories.identity(path);
  return {std::move(path), identity};
}

bool KnownFile::isSameAs(const KnownFile& other) const {
  if (identity && other.identity) return *identity == *other.identity;
  return path == other.path;
}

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

std::vector<KnownFile> OpenDocuments::files(platform::DirectoryService& directories) const {
  std::vector<KnownFile> files;
  files.reserve(m_names.size());
  for (const std::string& name : m_names)
    files.push_back(KnownFile::of(name, directories));
  return files;
}
