#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One section of a draft: its sheets and its SectionType.
class SectionObject : public SimObject {
 public:
  SectionObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document, SectionKind kind);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<Document> m_document;
  SectionKind m_kind;
};

}  // namespace edgesim
