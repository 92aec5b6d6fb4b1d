#pragma once

#include <string>

#include "edgesim/Instance.h"

namespace edgesim {

// `EdgeSim members`: the member table of every kind of object a draft leads to, as JSON. For each member:
// the kind of object, its name (and further names), the dispatch id it is served under with `served`,
// Sorvane's numbers for it, whether EdgeSim serves it to get, put and call, and what the public sources
// document (DocumentedMembers: the source, how it is reached, the parameters with types and optional
// marks), or null where no source documents it.
std::string memberCatalogJson(DispatchIds served);

}  // namespace edgesim
