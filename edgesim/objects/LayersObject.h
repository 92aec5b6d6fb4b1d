#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The layers of a sheet.
class LayersObject : public SimObject {
 public:
  LayersObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
               std::shared_ptr<Sheet> sheet);

 protected:
  std::vector<solidedge::Variant> enumerate() override;

 private:
  solidedge::Variant layer(const std::shared_ptr<Layer>& item);

  std::shared_ptr<Sheet> m_sheet;
};

}  // namespace edgesim
