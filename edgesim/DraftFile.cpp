/*
 * Joins the platform's file access to the JSON codec. Loading reads, parses and builds in that
 * order, and a service or JSON error raised on the way is rethrown as a Failure. Saving renders
 * the complete text in memory before handing anything to the platform, so an error while rendering
 * leaves the existing file alone.
 */
#include "edgesim/DraftFile.h"

#include "edgesim/DraftCodec.h"
#include "platform/DocumentFile.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

std::string readWholeFile(const std::string& path) {
  try {
    return platform::readDocumentFile(path);
  } catch (const platform::ServiceError& error) {
    // A missing folder and a missing file give the caller the same code.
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
    // The code passes through unchanged; only the description gains the path.
    throw solidedge::Failure(failure.code(), path + " is not an EdgeSim file: " + failure.description());
  }
}

void saveDraft(const Document& document, const std::string& path,
               const std::function<void(const std::string& temporaryPath)>& beforeReplace) {
  std::string text =
      documentToJson(document).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  try {
    platform::replaceDocumentFile(path, text, beforeReplace);
  } catch (const platform::ServiceError& error) {
    throw solidedge::Failure(error.number() == platform::errors::permissionDenied
                                 ? solidedge::codes::accessDenied
                                 : solidedge::codes::fail,
                             error.description());
  }
}

bool isReadOnlyFile(const std::string& path) {
  return platform::isReadOnlyFile(path);
}

}  // namespace edgesim
