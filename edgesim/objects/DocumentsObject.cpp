#include "edgesim/objects/DocumentsObject.h"

#include "edgesim/objects/DocumentObject.h"

namespace edgesim {

using solidedge::Args;
namespace ids = solidedge::ids;

// The session is copied to the base, not moved, because a lambda among the same arguments captures
// it too and their order of evaluation is not fixed.
DocumentsObject::DocumentsObject(std::shared_ptr<Session> session)
    : CollectionObject(
          "Documents", session, {}, classMembers(), [session] { return session->documents(); },
          [](const std::shared_ptr<Session>& session, Lineage, const Element& document) {
            return makeObject<DocumentObject>(session, document);
          },
          [](const Document& document) { return document.fullName; }) {}

const MemberTable& DocumentsObject::classMembers() {
  using Self = DocumentsObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    addItem(members);
    addCount(members, {ids::documents::Count});
    members.add({ids::documents::Open}, {"Open"}, [](Self& self, Args& args) {
      // EdgeSim opens every document without a window (DocRelationAutoServer 8 asks for that), has no
      // alternative paths, part templates or revision rules: the optional arguments are taken and change
      // nothing.
      Arguments arguments(args,
                          {"Filename", "DocRelationAutoServer", "AltPath", "RecognizeFeaturesIfPartTemplate",
                           "RevisionRuleOption", "StopFileOpenIfRevisionRuleNotApplicable"},
                          1);
      return self.wrap(self.session().open(arguments.text(0)));
    });
  });
  return table;
}

}  // namespace edgesim
