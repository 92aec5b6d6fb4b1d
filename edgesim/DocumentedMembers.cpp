#include "edgesim/DocumentedMembers.h"

#include <algorithm>

#include "solidedge/automation/Member.h"

namespace edgesim {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// "[opt] Name: TYPE" or "[out] Name: TYPE*".
DocumentedParameter parameterOf(std::string_view text) {
  DocumentedParameter parameter;
  text = trimmed(text);
  for (const auto& [mark, flag] :
       {std::pair{"[opt]", &DocumentedParameter::optional}, std::pair{"[out]", &DocumentedParameter::out}}) {
    if (text.starts_with(mark)) {
      parameter.*flag = true;
      text = trimmed(text.substr(std::string_view(mark).size()));
    }
  }
  const auto colon = text.find(':');
  parameter.name = std::string(trimmed(text.substr(0, colon)));
  std::string_view type = colon == std::string_view::npos ? "VARIANT" : trimmed(text.substr(colon + 1));
  if (type.ends_with('*')) type.remove_suffix(1);
  parameter.type = std::string(type);
  return parameter;
}

}  // namespace

std::vector<DocumentedParameter> DocumentedMember::parameters() const {
  std::vector<DocumentedParameter> result;
  const auto open = signature.find('(');
  const auto close = signature.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos) return result;
  std::string_view list = signature.substr(open + 1, close - open - 1);
  while (!trimmed(list).empty()) {
    const auto comma = list.find(',');
    result.push_back(parameterOf(list.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return result;
}

const std::vector<DocumentedMember>& documentedMembers() {
  static const std::vector<DocumentedMember> members{
      {"Application", "ActiveDocument", "get", "() -> IDispatch", "S2:fw"},
      {"Application", "ActiveDocumentType", "get", "() -> DocumentTypeConstants", "S2:fw"},
      {"Application", "ActiveWindow", "get", "() -> IDispatch", "S2:fw"},
      {"Application", "Documents", "get", "() -> Documents", "S2:fw"},
      {"Application", "DisplayAlerts", "get/put", "() -> bool", "S2:fw"},
      {"Application", "Interactive", "get/put", "() -> bool", "S2:fw"},
      {"Application", "ScreenUpdating", "get/put", "() -> bool", "S2:fw"},
      {"Application", "DelayCompute", "get/put", "() -> bool", "S2:fw"},
      {"Application", "Visible", "get/put", "() -> bool", "S2:fw"},
      {"Application", "WindowState", "get/put", "() -> int", "S2:fw"},
      {"Application", "Version", "get", "() -> BSTR", "S2:fw"},
      {"Application", "Quit", "method", "() -> void", "S2:fw"},
      {"Application", "DoIdle", "method", "() -> void", "S2:fw"},
      {"Application", "StartCommand", "method", "(CommandID: SolidEdgeCommandConstants) -> void", "S2:fw"},
      {"Documents", "Count", "get", "() -> int", "S2:fw"},
      {"Documents", "Item", "method", "(Index: VARIANT) -> IDispatch", "S2:fw"},
      {"Documents", "Open", "method",
       "(Filename: BSTR, [opt] DocRelationAutoServer: VARIANT, [opt] AltPath: VARIANT, [opt] "
       "RecognizeFeaturesIfPartTemplate: VARIANT, [opt] RevisionRuleOption: VARIANT, [opt] "
       "StopFileOpenIfRevisionRuleNotApplicable: VARIANT) -> IDispatch",
       "S2:fw"},
      {"Documents", "Close", "method", "() -> void", "S2:fw"},
      {"Document", "FullName", "get", "() -> BSTR", "S2:fw"},
      {"Document", "Name", "get/put", "() -> BSTR", "S2:fw"},
      {"Document", "Type", "get", "() -> DocumentTypeConstants", "S2:fw"},
      {"Document", "ReadOnly", "get/put", "() -> bool", "S2:fw"},
      {"Document", "SeekWriteAccess", "method", "([out] WriteAccess: bool*) -> void", "S2:fw"},
      {"Document", "Save", "method", "() -> void", "S2:fw"},
      {"Document", "Close", "method",
       "([opt] SaveChanges: VARIANT, [opt] Filename: VARIANT, [opt] RouteWorkbook: VARIANT) -> void",
       "S2:fw"},
      {"Document", "Activate", "method", "() -> void", "S2:fw"},
      {"Document", "Properties", "get", "() -> IDispatch", "S2:fw"},
      {"Document", "UnitsOfMeasure", "get", "() -> UnitsOfMeasure", "S2:fw"},
      {"Document", "Sheets", "get", "", "S1:drf"},
      {"Document", "ActiveSheet", "get", "", "S1:drf"},
      {"Document", "Sections", "get", "", "S1:drf"},
      {"Document", "Blocks", "get", "() -> IDispatch", "S2:fw"},
      {"Document", "UpdatePropertyTextDisplay", "method", "", "S1:drf"},
      {"Units", "FormatUnit", "method",
       "(Index: int, Dbus: double, [opt] PrecisionConstant: VARIANT) -> VARIANT", "S2:fw"},
      {"Window", "SelectSet", "get", "() -> SelectSet", "S2:fw"},
      {"SelectSet", "Count", "get", "() -> int", "S2:fw"},
      {"SelectSet", "Item", "method", "(Index: VARIANT) -> IDispatch", "S2:fw"},
      {"SelectSet", "Add", "method", "(Dispatch: IDispatch) -> void", "S2:fw"},
      {"SelectSet", "AddAll", "method", "() -> void", "S2:fw"},
      {"SelectSet", "RemoveAll", "method", "() -> void", "S2:fw"},
      {"Sections", "BackgroundSection", "get", "", "S4"},
      {"Sections", "WorkingSection", "get", "", "S4"},
      {"Section", "Sheets", "get", "", "S4"},
      {"Section", "Type", "get", "", "S4"},
      {"Section", "Name", "get", "", "S4"},
      {"Sheets", "Count", "get", "", "S4"},
      {"Sheets", "Item", "method", "", "S4"},
      {"Sheets", "AddSheet", "method", "", "S4"},
      {"Sheet", "Name", "get/put", "", "S1:drf"},
      {"Sheet", "Activate", "method", "", "S1:drf"},
      {"Sheet", "SheetSetup", "get", "", "S1:drf"},
      {"Sheet", "DrawingObjects", "get", "", "S1:drf"},
      {"Sheet", "Layers", "get", "", "S1:drf"},
      {"Sheet", "SectionType", "get", "", "S1:drf"},
      {"Sheet", "Background", "get", "", "S1:drf"},
      {"DrawingObjects", "Count", "get", "", "S4"},
      {"DrawingObjects", "Item", "method", "", "S4"},
      {"Layers", "Count", "get", "() -> int", "S2:fw"},
      {"Layers", "Item", "method", "(Index: VARIANT) -> Layer", "S2:fw"},
      {"Layers", "Add", "method", "(Name: BSTR) -> Layer", "S2:fw"},
      {"Layer", "Name", "get/put", "() -> BSTR", "S2:fw"},
      {"Layer", "Show", "get/put", "() -> bool", "S2:fw"},
      {"Layer", "Locatable", "get/put", "() -> bool", "S2:fw"},
      {"PropertySets", "Count", "get", "() -> int", "S2:fw"},
      {"PropertySets", "Item", "method", "(vIndex: VARIANT) -> Properties", "S2:fw"},
      {"PropertySets", "Save", "method", "() -> void", "S2:fw"},
      {"PropertySet", "Count", "get", "() -> int", "S2:fw"},
      {"PropertySet", "Name", "get", "() -> BSTR", "S2:fw"},
      {"PropertySet", "Item", "method", "(vIndex: VARIANT) -> Property", "S2:fw"},
      {"PropertySet", "Add", "method", "(Name: VARIANT, Value: VARIANT) -> Property", "S2:fw"},
      {"PropertySet", "PropertyByID", "method", "(vIndex: VARIANT) -> Property", "S2:fw"},
      {"PropertySet", "Save", "method", "() -> void", "S2:fw"},
      {"Property", "Name", "get", "() -> BSTR", "S2:fw"},
      {"Property", "Value", "get/put", "() -> VARIANT", "S2:fw"},
      {"Property", "Delete", "method", "() -> void", "S2:fw"},
      {"AttributeSets", "Count", "get", "() -> int", "S2:fw"},
      {"AttributeSets", "Item", "method", "(Index: VARIANT) -> AttributeSet", "S2:fw"},
      {"AttributeSets", "Add", "method", "(Name: BSTR) -> AttributeSet", "S2:fw"},
      {"AttributeSets", "Remove", "method", "(Name: BSTR) -> void", "S2:fw"},
      {"AttributeSet", "Count", "get", "() -> int", "S2:fw"},
      {"AttributeSet", "SetName", "get", "() -> BSTR", "S2:fw"},
      {"AttributeSet", "Item", "method", "(Index: VARIANT) -> Attribute", "S2:fw"},
      {"AttributeSet", "Add", "method", "(Name: BSTR, Type: AttributeTypeConstants) -> Attribute", "S2:fw"},
      {"AttributeSet", "Remove", "method", "(Name: BSTR) -> void", "S2:fw"},
      {"Attribute", "Name", "get", "() -> BSTR", "S2:fw"},
      {"Attribute", "Value", "get/put", "() -> VARIANT", "S2:fw"},
      {"Attribute", "Type", "get", "() -> AttributeTypeConstants", "S2:fw"},
      {"TextBox", "Text", "get/put", "", "S4"},
      {"Balloon", "BalloonText", "get/put", "", "S4"},
      {"DrawingView", "Visible", "get/put", "", "S1:drf"},
      {"DrawingView", "Layer", "get/put", "", "S1:drf"},
      {"DrawingView", "Type", "get", "", "S1:drf"},
      {"DrawingView", "Name", "get", "", "S1:drf"},
      {"DrawingView", "AttributeSets", "get", "", "S1:drf"},
      {"DrawingView", "IsAttributeSetPresent", "method", "", "S1:drf"},
      {"DVLine2d", "Type", "get", "", "S1:drf"},
      {"DVLine2d", "Name", "get", "", "S1:drf"},
      {"DVLine2d", "AttributeSets", "get", "", "S1:drf"},
      {"DVLine2d", "IsAttributeSetPresent", "method", "", "S1:drf"},
      {"DVCircle2d", "Type", "get", "", "S1:drf"},
      {"DVCircle2d", "Name", "get", "", "S1:drf"},
      {"DVCircle2d", "AttributeSets", "get", "", "S1:drf"},
      {"DVCircle2d", "IsAttributeSetPresent", "method", "", "S1:drf"},
      {"BlockOccurrence", "Layer", "get/put", "", "S1:drf"},
      {"BlockOccurrence", "Type", "get", "", "S1:drf"},
      {"BlockOccurrence", "Name", "get", "", "S1:drf"},
  };
  return members;
}

const DocumentedMember* findDocumented(std::string_view kind, std::string_view name) {
  const solidedge::Member wanted{std::string(name)};
  const auto& members = documentedMembers();
  const auto found = std::find_if(members.begin(), members.end(), [&](const DocumentedMember& member) {
    return member.kind == kind && wanted.is(member.name);
  });
  return found == members.end() ? nullptr : &*found;
}

}  // namespace edgesim
