#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace edgesim {

// What the public sources of Solid Edge's automation interface say about the members EdgeSim serves: by
// EdgeSim's kind of object and the member's name, how it is reached and, where a source gives it, its
// signature. Each row names its source by the keys of Sorvane's automation facts: S1:drf / S1:fw the 2026
// type-library member lists (names only), S2:fw the 2023 framework signatures, S4 the public samples.
struct DocumentedParameter {
  std::string name;
  std::string type;  // as the source writes it: "BSTR", "VARIANT", "bool", "int", ...
  bool optional = false;
  bool out = false;  // [out]: passed by reference in its own type
};

struct DocumentedMember {
  std::string_view kind;  // EdgeSim's kind of object ("Document" is the sources' SolidEdgeDocument)
  std::string_view name;
  std::string_view access;  // "get", "put", "get/put" or "method"
  // "(Filename: BSTR, [opt] AltPath: VARIANT) -> IDispatch" as the source gives it; empty where no source
  // gives the parameters (every draft.tlb member).
  std::string_view signature;
  std::string_view source;

  // The parameters of the signature; none when it is empty or takes none.
  std::vector<DocumentedParameter> parameters() const;
};

const std::vector<DocumentedMember>& documentedMembers();
// The row of a member; names compare without regard to ASCII case.
const DocumentedMember* findDocumented(std::string_view kind, std::string_view name);

}  // namespace edgesim
