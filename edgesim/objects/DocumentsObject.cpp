#include "edgesim/objects/DocumentsObject.h"

#include "edgesim/objects/DocumentObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

DocumentsObject::DocumentsObject(std::shared_ptr<Session> session)
    : CollectionObject("Documents", std::move(session), {},
                       [](const Document& document) { return document.fullName; }) {
  addItem();
  addCount({ids::documents::Count});
  members().add({ids::documents::Open}, {"Open"}, [this](Args& args) {
    Arguments arguments(args, {"Filename"}, 1);
    return wrap(this->session().open(arguments.text(0)));
  });
}

std::vector<DocumentsObject::Element> DocumentsObject::elements() {
  return session().documents();
}

Variant DocumentsObject::wrap(const Element& document) {
  return makeObject<DocumentObject>(sharedSession(), document);
}

}  // namespace edgesim
