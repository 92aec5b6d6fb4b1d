#include "edgesim/MemberCatalog.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "edgesim/DocumentedMembers.h"
#include "edgesim/JsonReader.h"
#include "edgesim/model/ObjectKind.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {
namespace {

using solidedge::Variant;

// A draft with one object of every kind on its background sheet, one of them with an attribute.
Json sampleDraft() {
  Json objects = Json::array();
  for (const ObjectKindTraits& traits : objectKinds) {
    Json object{{"kind", traits.name}};
    if (traits.text != TextMember::None) object["text"] = "";
    if (traits.visible) object["visible"] = true;
    if (traits.layer) object["layer"] = "Default";
    if (traits.named) object["name"] = traits.name;
    if (traits.attributeSets && objects.empty())
      object["attributeSets"] = Json::array(
          {{{"name", "S"}, {"attributes", Json::array({{{"name", "A"}, {"type", 8}, {"value", "x"}}})}}});
    objects.push_back(object);
  }
  const Json layers = Json::array({{{"name", "Default"}, {"show", true}}});
  return Json{
      {"edgesim", 2},
      {"type", 2},
      {"units", "mm"},
      {"properties",
       Json::array({{{"name", "Custom"}, {"properties", Json::array({{{"name", "A"}, {"value", "1"}}})}}})},
      {"blocks", Json::array({"B"})},
      {"sections",
       {{"working", Json::array({{{"name", "W"},
                                  {"background", "R"},
                                  {"form", 31},
                                  {"width", 0.42},
                                  {"height", 0.297},
                                  {"layers", layers},
                                  {"objects", Json::array()}}})},
        {"background", Json::array({{{"name", "R"},
                                     {"form", 31},
                                     {"width", 0.42},
                                     {"height", 0.297},
                                     {"layers", layers},
                                     {"objects", objects}}})}}},
      {"activeSheet", "W"}};
}

// The kinds of object met, each table once, in the order met.
class Tour {
 public:
  void visit(const Variant& value) {
    const auto* object = dynamic_cast<const SimObject*>(value.asObject().get());
    if (object && m_seen.insert(&object->memberTable()).second) m_met.push_back(value.asObject());
  }
  void visitItems(const Variant& collection, const std::function<void(const Variant&)>& each) {
    visit(collection);
    for (const Variant& item : collection.asObject()->items()) {
      visit(item);
      if (each) each(item);
    }
  }
  // Kept alive, so that their kinds and tables can be read.
  const std::vector<solidedge::ObjectRef>& met() const { return m_met; }

 private:
  std::set<const MemberTable*> m_seen;
  std::vector<solidedge::ObjectRef> m_met;
};

Json parametersOf(const DocumentedMember& documented) {
  Json parameters = Json::array();
  for (const DocumentedParameter& parameter : documented.parameters())
    parameters.push_back({{"name", parameter.name},
                          {"type", parameter.type},
                          {"optional", parameter.optional},
                          {"out", parameter.out}});
  return parameters;
}

Json memberOf(const std::string& kind, const MemberTable::Entry& entry, DispatchIds served) {
  const std::string& name = entry.names.empty() ? std::string() : entry.names.front();
  Json member{{"object", kind},
              {"name", name},
              {"otherNames", Json(std::vector<std::string>(
                                 entry.names.begin() + (entry.names.empty() ? 0 : 1), entry.names.end()))},
              {"dispatchId", MemberTable::servedId(entry.dispatchId(), served)},
              {"sorvaneNumbers", Json(entry.ids)},
              {"get", static_cast<bool>(entry.read)},
              {"put", static_cast<bool>(entry.write)},
              {"call", static_cast<bool>(entry.read)}};
  const DocumentedMember* documented = findDocumented(kind, name);
  if (!documented) {
    member["documented"] = nullptr;
  } else {
    member["documented"] = {
        {"source", documented->source},
        {"access", documented->access},
        {"signature", documented->signature.empty() ? Json(nullptr) : Json(documented->signature)},
        {"parameters", documented->signature.empty() ? Json(nullptr) : parametersOf(*documented)}};
  }
  return member;
}

// A folder of its own for the sample draft, gone with it.
class ScratchFolder {
 public:
  ScratchFolder()
      : m_path(std::filesystem::temp_directory_path() /
               ("EdgeSim-members-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(m_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace

std::string memberCatalogJson(DispatchIds served) {
  const ScratchFolder folder;
  const std::string draft = (folder.path() / "sample.dft").string();
  std::ofstream(draft, std::ios::binary) << sampleDraft().dump(2);

  Json members = Json::array();
  {
    Options options;
    options.dispatchIds = served;
    Instance instance(options);
    instance.openDocument(draft);
    Tour tour;
    const Variant app(instance.application());
    tour.visit(app);
    tour.visit(app.get("Documents"));
    const Variant window = app.get("ActiveWindow");
    tour.visit(window);
    tour.visit(window.get("SelectSet"));
    const Variant document = app.get("ActiveDocument");
    tour.visit(document);
    tour.visitItems(document.get("Properties"), [&](const Variant& set) { tour.visitItems(set, {}); });
    tour.visit(document.get("UnitsOfMeasure"));
    tour.visitItems(document.get("Blocks"), {});
    tour.visitItems(document.get("Sections"),
                    [&](const Variant& section) { tour.visit(section.get("Sheets")); });
    tour.visitItems(document.get("Sheets"), [&](const Variant& sheet) {
      tour.visit(sheet.get("SheetSetup"));
      tour.visitItems(sheet.get("Layers"), {});
      tour.visitItems(sheet.get("DrawingObjects"), [&](const Variant& object) {
        const auto* simObject = dynamic_cast<const SimObject*>(object.asObject().get());
        if (!simObject || !simObject->memberTable().find(solidedge::Member("AttributeSets"))) return;
        tour.visitItems(object.get("AttributeSets"), [&](const Variant& set) { tour.visitItems(set, {}); });
      });
    });
    for (const solidedge::ObjectRef& met : tour.met()) {
      const auto& object = dynamic_cast<const SimObject&>(*met);
      for (const MemberTable::Entry& entry : object.memberTable().entries())
        members.push_back(memberOf(object.kind(), entry, served));
    }
  }
  const Json catalog{{"dispatchIds", served == DispatchIds::Shifted ? "shifted" : "standard"},
                     {"members", members}};
  return catalog.dump(2) + "\n";
}

}  // namespace edgesim
