/*
 * Declares the collection wrapper over a sheet's layers, which adds no fields and hands document
 * and sheet to its base.
 */
#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// The layers of a sheet.
class LayersObject : public CollectionObject<Layer> {
 public:
  LayersObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
               std::shared_ptr<Sheet> sheet);

 private:
  static const MemberTable& classMembers();
};

}  // namespace edgesim
