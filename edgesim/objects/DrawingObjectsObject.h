#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The objects of a sheet, in drawing order.
class DrawingObjectsObject : public SimObject {
 public:
  DrawingObjectsObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                       std::shared_ptr<Sheet> sheet);

 protected:
  std::vector<solidedge::Variant> enumerate() override;

 private:
  solidedge::Variant object(const std::shared_ptr<DrawingObject>& item);

  std::shared_ptr<Sheet> m_sheet;
};

}  // namespace edgesim
