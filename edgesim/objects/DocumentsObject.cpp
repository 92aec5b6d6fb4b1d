#include "edgesim/objects/DocumentsObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/DocumentObject.h"
#include "edgesim/objects/ItemLookup.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

DocumentsObject::DocumentsObject(std::shared_ptr<Session> session)
    : SimObject("Documents", std::move(session), {}) {
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    auto document = itemAt(this->session().documents(), arguments.value(0),
                           [](const Document& item) { return item.fullName; });
    return makeObject<DocumentObject>(sharedSession(), document);
  });
  members().add({3}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(this->session().documents().size()));
  });
  members().add({6}, {"Open"}, [this](Args& args) {
    Arguments arguments(args, {"Filename"}, 1);
    return makeObject<DocumentObject>(sharedSession(), this->session().open(arguments.text(0)));
  });
}

std::vector<Variant> DocumentsObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& document : this->session().documents())
    result.push_back(makeObject<DocumentObject>(sharedSession(), document));
  return result;
}

}  // namespace edgesim
