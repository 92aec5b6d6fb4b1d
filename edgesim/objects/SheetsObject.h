#pragma once

#include <memory>
#include <optional>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// Sheets of a draft: those of one section, or all of them (which can add a sheet).
class SheetsObject : public SimObject {
 public:
  SheetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document,
               std::optional<SectionKind> section);

 protected:
  std::vector<solidedge::Variant> enumerate() override;

 private:
  std::vector<std::shared_ptr<Sheet>> sheets() const;
  solidedge::Variant sheet(const std::shared_ptr<Sheet>& item);

  std::shared_ptr<Document> m_document;
  std::optional<SectionKind> m_section;
};

}  // namespace edgesim
