#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One open document; drafts have the members of sheets, sections, blocks and units too.
class DocumentObject : public SimObject {
 public:
  DocumentObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document);

 private:
  static const MemberTable& classMembers(bool draft);
  static void addMembers(MembersOf<DocumentObject>& members, bool draft);

  std::shared_ptr<Document> m_document;
};

}  // namespace edgesim
