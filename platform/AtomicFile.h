#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Whether a file that is replaced keeps its mode and owner, or gets the mode given.
enum class ExistingMode { keep, replace };

// What a path that is a symbolic link gets: the link replaced by the new file (where a link must not lead
// the write elsewhere, as in a shared folder), or the file it names written through it, the link kept (as
// an editor saves a document).
enum class LinkHandling { replaceLink, writeThrough };

// Runs after the new content is in the temporary file, flushed and closed, and before it replaces the
// file: a place for a test to make the last step fail. An exception from it is passed on.
using BeforeReplace = std::function<void(const std::string& temporaryPath)>;

// Whether the new content is sure to be on the disk when the call returns, or only in place for every
// reader: for files that matter only while the programs run (the shared clipboard, a run's pictures),
// where flushing would cost more than the work that writes them.
enum class Durability { flushed, inPlace };

// Replaces a file's content at once: the content goes to a temporary file in the file's own folder, is
// flushed to disk (unless `durability` says in place only) and renamed over the file, and the folder is
// flushed. A new file gets `mode` (permission
// bits); an existing one keeps its mode and, where allowed, its owner unless `existing` says replace. Any
// failure removes the temporary file and leaves the old file as it was. Throws ServiceError.
void writeFileAtomically(const std::string& path, std::string_view content, std::uint32_t mode,
                         ExistingMode existing = ExistingMode::keep,
                         LinkHandling links = LinkHandling::replaceLink,
                         const BeforeReplace& beforeReplace = {},
                         Durability durability = Durability::flushed);

}  // namespace platform
