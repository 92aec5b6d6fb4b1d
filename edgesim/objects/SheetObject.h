/*
 * Declares the wrapper for one sheet, which shares ownership of the sheet and of its document.
 */
#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One sheet of a draft.
class SheetObject : public SimObject {
 public:
  SheetObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
              std::shared_ptr<Sheet> sheet);

 private:
  static const MemberTable& classMembers();

  // Needed besides the sheet because renaming, activating and finding the background all work on
  // the document.
  std::shared_ptr<Document> m_document;
  std::shared_ptr<Sheet> m_sheet;
};

}  // namespace edgesim
