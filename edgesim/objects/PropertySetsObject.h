#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The property sets of a document.
class PropertySetsObject : public SimObject {
 public:
  PropertySetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document);

 protected:
  std::vector<solidedge::Variant> enumerate() override;

 private:
  solidedge::Variant set(const std::shared_ptr<PropertySet>& item);

  std::shared_ptr<Document> m_document;
};

}  // namespace edgesim
