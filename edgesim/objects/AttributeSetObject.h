#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One attribute set and its attributes; names are unique.
class AttributeSetObject : public SimObject {
 public:
  AttributeSetObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<AttributeSet> set);

 protected:
  std::vector<solidedge::Variant> enumerate() override;

 private:
  std::vector<std::shared_ptr<Attribute>>::iterator find(const std::string& name);
  solidedge::Variant attribute(const std::shared_ptr<Attribute>& item);

  std::shared_ptr<AttributeSet> m_set;
};

}  // namespace edgesim
