#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// A draft's sections, one of each kind in the order of their SectionType numbers; which item holds
// which is not documented, so callers take WorkingSection and BackgroundSection.
class SectionsObject : public SimObject {
 public:
  SectionsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document);

 protected:
  // Replaces the base version, which throws because a plain object is no collection.
  std::vector<solidedge::Variant> enumerate() override;

 private:
  static const MemberTable& classMembers();
  solidedge::Variant section(SectionKind kind);

  std::shared_ptr<Document> m_document;
};

}  // namespace edgesim
