// Draft files: whatever a file holds, loading either refuses it with a Failure or gives a document that
// shows, saves and loads again to the same document.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "edgesim/DraftFile.h"
#include "edgesim/DraftText.h"
#include "fuzz/FuzzScratch.h"
#include "solidedge/automation/Failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzScratch scratch;
  static const std::string input = scratch.file("input.dft");
  static const std::string saved = scratch.file("saved.dft");
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::shared_ptr<edgesim::Document> document;
  try {
    document = edgesim::loadDraft(input);
  } catch (const solidedge::Failure&) {
    return 0;
  }
  const std::string shown = edgesim::describeDocument(*document, "draft");
  edgesim::saveDraft(*document, saved);
  const std::string shownAgain = edgesim::describeDocument(*edgesim::loadDraft(saved), "draft");
  if (shownAgain != shown) fuzz::brokenRule();
  return 0;
}
