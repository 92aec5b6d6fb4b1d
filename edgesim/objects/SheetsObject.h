#pragma once

#include <memory>
#include <optional>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// Sheets of a draft: those of one section, or all of them (which can add a sheet).
class SheetsObject : public CollectionObject<Sheet> {
 public:
  SheetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
               std::optional<SectionKind> section);

 private:
  static const MemberTable& classMembers(bool ofSection);

  std::shared_ptr<Document> m_document;
};

}  // namespace edgesim
