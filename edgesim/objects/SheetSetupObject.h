#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// Form number and size (metres) of a sheet.
class SheetSetupObject : public SimObject {
 public:
  SheetSetupObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                   std::shared_ptr<Sheet> sheet);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<Sheet> m_sheet;
};

}  // namespace edgesim
