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

// A member as the table below lists it: of the kind of object and by the source that its group names.
struct Documented {
  std::string_view name;
  std::string_view access;
  std::string_view signature = {};
};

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
  static const std::vector<DocumentedMember> members = [] {
    std::vector<DocumentedMember> all;
    const auto add = [&all](std::string_view kind, std::string_view source,
                            std::initializer_list<Documented> rows) {
      for (const Documented& row : rows)
        all.push_back({kind, row.name, row.access, row.signature, source});
    };
    add("Application", "S2:fw",
        {{"ActiveDocument", "get", "() -> IDispatch"},
         {"ActiveDocumentType", "get", "() -> DocumentTypeConstants"},
         {"ActiveWindow", "get", "() -> IDispatch"},
         {"Documents", "get", "() -> Documents"},
         {"DisplayAlerts", "get/put", "() -> bool"},
         {"Interactive", "get/put", "() -> bool"},
         {"ScreenUpdating", "get/put", "() -> bool"},
         {"DelayCompute", "get/put", "() -> bool"},
         {"Visible", "get/put", "() -> bool"},
         {"WindowState", "get/put", "() -> int"},
         {"Version", "get", "() -> BSTR"},
         {"Quit", "method", "() -> void"},
         {"DoIdle", "method", "() -> void"},
         {"StartCommand", "method", "(CommandID: SolidEdgeCommandConstants) -> void"}});
    add("Documents", "S2:fw",
        {{"Count", "get", "() -> int"},
         {"Item", "method", "(Index: VARIANT) -> IDispatch"},
         {"Open", "method",
          "(Filename: BSTR, [opt] DocRelationAutoServer: VARIANT, [opt] AltPath: VARIANT, [opt] "
          "RecognizeFeaturesIfPartTemplate: VARIANT, [opt] RevisionRuleOption: VARIANT, [opt] "
          "StopFileOpenIfRevisionRuleNotApplicable: VARIANT) -> IDispatch"},
         {"Close", "method", "() -> void"}});
    add("Document", "S2:fw",
        {{"FullName", "get", "() -> BSTR"},
         {"Name", "get/put", "() -> BSTR"},
         {"Type", "get", "() -> DocumentTypeConstants"},
         {"ReadOnly", "get/put", "() -> bool"},
         {"SeekWriteAccess", "method", "([out] WriteAccess: bool*) -> void"},
         {"Save", "method", "() -> void"},
         {"Close", "method",
          "([opt] SaveChanges: VARIANT, [opt] Filename: VARIANT, [opt] RouteWorkbook: VARIANT) -> void"},
         {"Activate", "method", "() -> void"},
         {"Properties", "get", "() -> IDispatch"},
         {"UnitsOfMeasure", "get", "() -> UnitsOfMeasure"},
         {"Blocks", "get", "() -> IDispatch"}});
    add("Document", "S1:drf",
        {{"Sheets", "get"},
         {"ActiveSheet", "get"},
         {"Sections", "get"},
         {"UpdatePropertyTextDisplay", "method"}});
    add("Units", "S2:fw",
        {{"FormatUnit", "method",
          "(Index: int, Dbus: double, [opt] PrecisionConstant: VARIANT) -> VARIANT"}});
    add("Window", "S2:fw", {{"SelectSet", "get", "() -> SelectSet"}});
    add("SelectSet", "S2:fw",
        {{"Count", "get", "() -> int"},
         {"Item", "method", "(Index: VARIANT) -> IDispatch"},
         {"Add", "method", "(Dispatch: IDispatch) -> void"},
         {"AddAll", "method", "() -> void"},
         {"RemoveAll", "method", "() -> void"}});
    add("Sections", "S4", {{"BackgroundSection", "get"}, {"WorkingSection", "get"}});
    add("Section", "S4", {{"Sheets", "get"}, {"Type", "get"}, {"Name", "get"}});
    add("Sheets", "S4", {{"Count", "get"}, {"Item", "method"}, {"AddSheet", "method"}});
    add("Sheet", "S1:drf",
        {{"Name", "get/put"},
         {"Activate", "method"},
         {"SheetSetup", "get"},
         {"DrawingObjects", "get"},
         {"Layers", "get"},
         {"SectionType", "get"},
         {"Background", "get"}});
    add("DrawingObjects", "S4", {{"Count", "get"}, {"Item", "method"}});
    add("Layers", "S2:fw",
        {{"Count", "get", "() -> int"},
         {"Item", "method", "(Index: VARIANT) -> Layer"},
         {"Add", "method", "(Name: BSTR) -> Layer"}});
    add("Layer", "S2:fw",
        {{"Name", "get/put", "() -> BSTR"},
         {"Show", "get/put", "() -> bool"},
         {"Locatable", "get/put", "() -> bool"}});
    add("PropertySets", "S2:fw",
        {{"Count", "get", "() -> int"},
         {"Item", "method", "(vIndex: VARIANT) -> Properties"},
         {"Save", "method", "() -> void"}});
    add("PropertySet", "S2:fw",
        {{"Count", "get", "() -> int"},
         {"Name", "get", "() -> BSTR"},
         {"Item", "method", "(vIndex: VARIANT) -> Property"},
         {"Add", "method", "(Name: VARIANT, Value: VARIANT) -> Property"},
         {"PropertyByID", "method", "(vIndex: VARIANT) -> Property"},
         {"Save", "method", "() -> void"}});
    add("Property", "S2:fw",
        {{"Name", "get", "() -> BSTR"},
         {"Value", "get/put", "() -> VARIANT"},
         {"Delete", "method", "() -> void"}});
    add("AttributeSets", "S2:fw",
        {{"Count", "get", "() -> int"},
         {"Item", "method", "(Index: VARIANT) -> AttributeSet"},
         {"Add", "method", "(Name: BSTR) -> AttributeSet"},
         {"Remove", "method", "(Name: BSTR) -> void"}});
    add("AttributeSet", "S2:fw",
        {{"Count", "get", "() -> int"},
         {"SetName", "get", "() -> BSTR"},
         {"Item", "method", "(Index: VARIANT) -> Attribute"},
         {"Add", "method", "(Name: BSTR, Type: AttributeTypeConstants) -> Attribute"},
         {"Remove", "method", "(Name: BSTR) -> void"}});
    add("Attribute", "S2:fw",
        {{"Name", "get", "() -> BSTR"},
         {"Value", "get/put", "() -> VARIANT"},
         {"Type", "get", "() -> AttributeTypeConstants"}});
    add("TextBox", "S4", {{"Text", "get/put"}});
    add("Balloon", "S4", {{"BalloonText", "get/put"}});
    add("DrawingView", "S1:drf",
        {{"Visible", "get/put"},
         {"Layer", "get/put"},
         {"Type", "get"},
         {"Name", "get"},
         {"AttributeSets", "get"},
         {"IsAttributeSetPresent", "method"}});
    add("DVLine2d", "S1:drf",
        {{"Type", "get"}, {"Name", "get"}, {"AttributeSets", "get"}, {"IsAttributeSetPresent", "method"}});
    add("DVCircle2d", "S1:drf",
        {{"Type", "get"}, {"Name", "get"}, {"AttributeSets", "get"}, {"IsAttributeSetPresent", "method"}});
    add("BlockOccurrence", "S1:drf", {{"Layer", "get/put"}, {"Type", "get"}, {"Name", "get"}});
    return all;
  }();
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
