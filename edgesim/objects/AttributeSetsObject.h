#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The attribute sets of a drawing object; names are unique.
class AttributeSetsObject : public SimObject {
 public:
  AttributeSetsObject(std::shared_ptr<Session> session, Lineage lineage,
                      std::shared_ptr<DrawingObject> object);

 protected:
  std::vector<solidedge::Variant> enumerate() override;

 private:
  std::vector<std::shared_ptr<AttributeSet>>::iterator find(const std::string& name);
  solidedge::Variant set(const std::shared_ptr<AttributeSet>& item);

  std::shared_ptr<DrawingObject> m_object;
};

}  // namespace edgesim
