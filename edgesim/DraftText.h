#pragma once

#include <string>

#include "edgesim/model/Document.h"

namespace edgesim {

// The stable, readable text form of a document: sections, sheets (form number, size in mm, background),
// layers, objects with their attribute sets, blocks and property sets.
std::string describeDocument(const Document& document, const std::string& path);

}  // namespace edgesim
