#include "edgesim/objects/DocumentsObject.h"

#include "edgesim/objects/DocumentObject.h"

namespace edgesim {

using solidedge::Args;
namespace ids = solidedge::ids;

DocumentsObject::DocumentsObject(std::shared_ptr<Session> session)
    : CollectionObject(
          "Documents", session, {}, [session] { return session->documents(); },
          [](const std::shared_ptr<Session>& session, Lineage, const Element& document) {
            return makeObject<DocumentObject>(session, document);
          },
          [](const Document& document) { return document.fullName; }) {
  addItem();
  addCount({ids::documents::Count});
  members().add({ids::documents::Open}, {"Open"}, [this](Args& args) {
    Arguments arguments(args, {"Filename"}, 1);
    return wrap(this->session().open(arguments.text(0)));
  });
}

}  // namespace edgesim
