// Request lines: the server answers any line with one answer line (or nothing for a release) and never
// fails itself, whatever the line asks of the application.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edgesim/Instance.h"
#include "edgesim/server/HandleTable.h"
#include "edgesim/server/RequestHandler.h"
#include "fuzz/FuzzScratch.h"

namespace {

constexpr const char* draftText = R"({"edgesim": 2, "type": 2, "units": "mm",
  "properties": [{"name": "SummaryInformation", "properties": [{"name": "Template", "id": 7, "value": "N"}]},
                 {"name": "Custom", "properties": [{"name": "Title", "value": "T"}]}],
  "blocks": ["Logo"],
  "sections": {
    "working": [{"name": "Sheet1", "background": "A3", "form": 8, "width": 0.42, "height": 0.297,
                 "layers": [{"name": "Default", "show": true}], "objects": []}],
    "background": [{"name": "A3", "form": 8, "width": 0.42, "height": 0.297,
                    "layers": [{"name": "Default", "show": true}, {"name": "Off", "show": false}],
                    "objects": [{"kind": "TextBox", "text": "%{Title}", "visible": true, "layer": "Default",
                                 "geometry": [0, 0],
                                 "attributeSets": [{"name": "S", "attributes": [{"name": "A", "type": 8, "value": "x"}]}]}]}]},
  "activeSheet": "Sheet1"})";

// One application with a draft open, made again once a request has quit it.
struct World {
  World() { reset(); }
  void reset() {
    std::ofstream(draft, std::ios::trunc) << draftText;  // a request may have saved it
    handles.reset();
    handler.reset();
    instance = std::make_unique<edgesim::Instance>();
    instance->openDocument(draft);
    handler = std::make_unique<edgesim::server::RequestHandler>(*instance);
    handles = std::make_unique<edgesim::server::HandleTable>(instance->application());
  }

  fuzz::FuzzScratch scratch;
  std::string draft = scratch.file("draft.dft");
  std::unique_ptr<edgesim::Instance> instance;
  std::unique_ptr<edgesim::server::RequestHandler> handler;
  std::unique_ptr<edgesim::server::HandleTable> handles;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Several lines make one session, so that later requests reach objects that earlier ones handed out.
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::optional<std::string> answer =
        world.handler->handle(text.substr(start, end - start), *world.handles);
    if (answer && answer->find('\n') + 1 != answer->size()) fuzz::brokenRule();
    world.instance->clearJournal();
    if (world.instance->hasQuit()) world.reset();
    start = end + 1;
  }
  // The next input starts from the same application state again.
  world.reset();
  return 0;
}
