#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One property set; Add sets the value of a property that exists.
class PropertySetObject : public SimObject {
 public:
  PropertySetObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                    std::shared_ptr<PropertySet> set);

 protected:
  std::vector<solidedge::Variant> enumerate() override;

 private:
  solidedge::Variant property(const std::shared_ptr<Property>& item);

  std::shared_ptr<PropertySet> m_set;
};

}  // namespace edgesim
