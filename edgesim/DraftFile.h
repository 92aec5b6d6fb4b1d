#pragma once

#include <memory>
#include <string>

#include "edgesim/model/Document.h"
#include "platform/AtomicFile.h"

namespace edgesim {

// Reads a document file; throws Failure (file not found, access denied, or a description of what makes
// it no EdgeSim file). Never writes to the file.
std::shared_ptr<Document> loadDraft(const std::string& path);

// Writes the document in the file format, pretty-printed and stable, replacing the file atomically
// through the platform's writer; a refused write fails with accessDenied, any other with fail.
void saveDraft(const Document& document, const std::string& path,
               const platform::BeforeReplace& beforeReplace = {});

// The read-only attribute as Windows knows it: none of the file's write-permission bits is set. Holds
// for root too, who could write the file anyway.
bool isReadOnlyFile(const std::string& path);

}  // namespace edgesim
