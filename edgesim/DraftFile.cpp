#include "edgesim/DraftFile.h"

#include "edgesim/DraftCodec.h"
#include "platform/AtomicFile.h"
#include "platform/DocumentFile.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

std::string readWholeFile(const std::string& path) {
  try {
    return platform::readDocumentFile(path);
  } catch (const platform::ServiceError& error) {
    if (error.number() == platform::errors::fileNotFound || error.number() == platform::errors::pathNotFound)
      throw solidedge::Failure(solidedge::codes::fileNotFound, "File not found: " + path);
    if (error.number() == platform::errors::permissionDenied)
      throw solidedge::Failure(solidedge::codes::accessDenied, error.description());
    throw solidedge::Failure(solidedge::codes::fail, error.description());
  }
}

}  // namespace

std::shared_ptr<Document> loadDraft(const std::string& path) {
  std::string content = readWholeFile(path);
  Json json;
  try {
    json = Json::parse(content);
  } catch (const nlohmann::json::exception& error) {
    // Not only parse_error: a number beyond the range of double (1e999) is an out_of_range.
    throw solidedge::Failure(solidedge::codes::fail,
                             path + " is not an EdgeSim file: not valid JSON (" + error.what() + ")");
  }
  try {
    return documentFromJson(json);
  } catch (const solidedge::Failure& failure) {
    throw solidedge::Failure(failure.code(), path + " is not an EdgeSim file: " + failure.description());
  }
}

void saveDraft(const Document& document, const std::string& path,
               const platform::BeforeReplace& beforeReplace) {
  std::string text =
      documentToJson(document).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  try {
    // A draft opened through a link is saved into the file that the link names; the link stays.
    platform::writeFileAtomically(path, text, 0644, platform::ExistingMode::keep,
                                  platform::LinkHandling::writeThrough, beforeReplace);
  } catch (const platform::ServiceError& error) {
    const bool refused = error.number() == platform::errors::permissionDenied;
    throw solidedge::Failure(refused ? solidedge::codes::accessDenied : solidedge::codes::fail,
                             "Cannot save " + path + ": " + error.description());
  }
}

bool isReadOnlyFile(const std::string& path) {
  return platform::isReadOnlyFile(path);
}

}  // namespace edgesim
