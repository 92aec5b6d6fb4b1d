/*
 * Translates documents, drawing objects and property sets between the model and JSON, and checks
 * on reading the rules that other code relies on, such as unique names and known layers. Reading
 * descends from documentFromJson through the sections to sheets, objects and attribute sets, and
 * reports a problem through the reader of the element concerned. Writing mirrors the same shape
 * without checking. Sheets must be read before the background references and the active sheet,
 * because both are stored as names and looked up among the loaded sheets.
 */
#include "edgesim/DraftCodec.h"

#include <algorithm>
#include <set>

#include "solidedge/ObjectModelIds.h"
#include "solidedge/automation/Failure.h"

namespace edgesim {
namespace {

// Written into each document and compared for equality on reading, so raising it alone would make
// existing files unreadable.
constexpr std::int32_t formatVersion = 1;

// 5 is refused although it lies between accepted values, so this cannot be shortened to a range
// test.
bool knownType(std::int32_t type) {
  return type == 1 || type == 2 || type == 3 || type == 4 || type == 6;
}
bool knownUnits(const std::string& units) {
  return units == "mm" || units == "in" || units == "m";
}

solidedge::Variant valueFromJson(const JsonReader& reader) {
  const Json& raw = reader.raw();
  if (raw.is_string()) return raw.get<std::string>();
  if (raw.is_boolean()) return raw.get<bool>();
  // Must come before the general number test, which is true for integers too: 3 is read as an
  // integer and 3.0 as a double.
  if (raw.is_number_integer()) return reader.integer();
  if (raw.is_number()) return raw.get<double>();
  reader.fail("expected a text, number or truth value");
}

// An empty value is written as null; every other one must be there.
solidedge::Variant propertyValueFromJson(const JsonReader& entry) {
  // The raw lookup tells a null from a missing key. Null has to be caught here because
  // valueFromJson refuses it, and a missing key goes on to field(), as a required one does.
  auto found = entry.raw().find("value");
  if (found != entry.raw().end() && found->is_null()) return {};
  return valueFromJson(entry.field("value"));
}

// The kind decides the JSON type, so that valueFromJson finds the same kind again. An empty value
// becomes null, and a kind not listed is written as its text and comes back as a text.
Json valueToJson(const solidedge::Variant& value) {
  switch (value.kind()) {
    case solidedge::Variant::Kind::Bool:
      return value.asBool();
    case solidedge::Variant::Kind::Int:
      return value.asInt();
    case solidedge::Variant::Kind::Double:
      return value.asDouble();
    case solidedge::Variant::Kind::Empty:
      return nullptr;
    default:
      return value.asText();
  }
}

// Shared by the named elements: an empty name is refused as well as a missing one, since names
// serve as keys for lookups and duplicate checks.
std::string requiredName(const JsonReader& reader) {
  std::string name = reader.field("name").text();
  if (name.empty()) reader.fail("empty name");
  return name;
}

std::shared_ptr<Attribute> attributeFromJson(const JsonReader& reader) {
  auto attribute = std::make_shared<Attribute>();
  attribute->name = requiredName(reader);
  attribute->type = reader.field("type").integer();
  constexpr std::int32_t textType = solidedge::ids::attributeType::Text;
  // Attribute values are held as text, so a file with another type is refused instead of having
  // its value read wrongly.
  if (attribute->type != textType)
    reader.field("type").fail("only type " + std::to_string(textType) + " (text) is known");
  attribute->value = reader.field("value").text();
  return attribute;
}

std::shared_ptr<AttributeSet> attributeSetFromJson(const JsonReader& reader) {
  auto set = std::make_shared<AttributeSet>();
  set->name = requiredName(reader);
  std::set<std::string> names;
  for (const JsonReader& element : reader.field("attributes").elements()) {
    set->attributes.push_back(attributeFromJson(element));
    // insert() gives false in second when the name is already in the set. For names a, b, a the
    // third element is the one reported. Case counts, so A and a are different names.
    if (!names.insert(set->attributes.back()->name).second) element.fail("attribute name used twice");
  }
  return set;
}

std::shared_ptr<Layer> layerFromJson(const JsonReader& reader) {
  auto layer = std::make_shared<Layer>();
  layer->name = requiredName(reader);
  layer->show = reader.field("show").boolean();
  return layer;
}

// The section comes from the list in which the sheet stands, not from a field of its own.
std::shared_ptr<Sheet> sheetFromJson(const JsonReader& reader, SectionKind section) {
  auto sheet = std::make_shared<Sheet>();
  sheet->section = section;
  sheet->name = requiredName(reader);
  if (section == SectionKind::Working) {
    // Optional, and left empty when the sheet has no background. Whether the named sheet exists
    // cannot be told yet; readSections checks that once both lists are loaded.
    if (auto background = reader.optionalField("background")) sheet->background = background->text();
  } else if (reader.optionalField("background")) {
    reader.fail("a background sheet has no background");
  }
  sheet->form = reader.field("form").integer();
  sheet->width = reader.field("width").number();
  sheet->height = reader.field("height").number();
  if (sheet->width <= 0 || sheet->height <= 0) reader.fail("width and height must be positive");
  // Collected before the objects are read, because each object's layer is looked up in this set.
  // The layers therefore have to be handled first, whatever their order in the file.
  std::set<std::string> layerNames;
  for (const JsonReader& element : reader.field("layers").elements()) {
    sheet->layers.push_back(layerFromJson(element));
    if (!layerNames.insert(sheet->layers.back()->name).second) element.fail("layer name used twice");
  }
  for (const JsonReader& element : reader.field("objects").elements()) {
    sheet->objects.push_back(objectFromJson(element));
    if (!layerNames.count(sheet->objects.back()->layer)) element.fail("layer is not a layer of the sheet");
  }
  return sheet;
}

void readSections(const JsonReader& reader, Document& document) {
  JsonReader sections = reader.field("sections");
  for (const JsonReader& element : sections.field("background").elements())
    document.background.push_back(sheetFromJson(element, SectionKind::Background));
  for (const JsonReader& element : sections.field("working").elements())
    document.working.push_back(sheetFromJson(element, SectionKind::Working));

  // Names must differ across both sections, not just within one, because findSheet is given a name
  // alone. A working sheet A and a background A together are refused.
  std::set<std::string> names;
  for (const auto* list : {&document.working, &document.background})
    for (const auto& sheet : *list)
      if (!names.insert(sheet->name).second) sections.fail("sheet name \"" + sheet->name + "\" used twice");
  for (const auto& sheet : document.working) {
    if (sheet->background.empty()) continue;
    auto background = document.findSheet(sheet->background);
    // Finding a sheet is not enough: a working sheet that names another working sheet as its
    // background fails here as well.
    if (!background || background->section != SectionKind::Background)
      sections.fail("sheet \"" + sheet->name + "\" names a missing background \"" + sheet->background + "\"");
  }
}

// A stored name must match a loaded sheet. Without one, the first working sheet is taken, then the
// first background. A document with no sheets and no stored name keeps a null active sheet and its
// default view, so users of activeSheet must allow for null.
void readActiveSheet(const JsonReader& reader, Document& document) {
  if (auto active = reader.optionalField("activeSheet")) {
    document.activeSheet = document.findSheet(active->text());
    if (!document.activeSheet) active->fail("no sheet of that name");
  } else if (!document.working.empty()) {
    document.activeSheet = document.working.front();
  } else if (!document.background.empty()) {
    document.activeSheet = document.background.front();
  }
  // The view is not stored in the file; it follows from the section of the active sheet.
  if (document.activeSheet) document.view = document.activeSheet->section;
}

Json attributeSetToJson(const AttributeSet& set) {
  Json attributes = Json::array();
  for (const auto& attribute : set.attributes)
    attributes.push_back(
        Json{{"name", attribute->name}, {"type", attribute->type}, {"value", attribute->value}});
  return Json{{"name", set.name}, {"attributes", std::move(attributes)}};
}

Json sheetToJson(const Sheet& sheet) {
  Json json = Json::object();
  json["name"] = sheet.name;
  // Left out for background sheets, since sheetFromJson refuses the key there. A working sheet
  // without a background writes an empty text, which reads back as none.
  if (sheet.section == SectionKind::Working) json["background"] = sheet.background;
  json["form"] = sheet.form;
  json["width"] = sheet.width;
  json["height"] = sheet.height;
  json["layers"] = Json::array();
  for (const auto& layer : sheet.layers)
    json["layers"].push_back(Json{{"name", layer->name}, {"show", layer->show}});
  json["objects"] = Json::array();
  for (const auto& object : sheet.objects)
    json["objects"].push_back(objectToJson(*object));
  return json;
}

Json sheetsToJson(const std::vector<std::shared_ptr<Sheet>>& sheets) {
  Json json = Json::array();
  for (const auto& sheet : sheets)
    json.push_back(sheetToJson(*sheet));
  return json;
}

}  // namespace

// Serves sheets, the clipboard and in-memory copies alike. The layer is read but not checked,
// because a clipboard object comes without a layer list: sheetFromJson checks it for files, and a
// paste adds the layer if needed. Absent optional fields keep the defaults of DrawingObject.
std::shared_ptr<DrawingObject> objectFromJson(const JsonReader& reader) {
  auto object = std::make_shared<DrawingObject>();
  object->kind = reader.field("kind").text();
  if (auto text = reader.optionalField("text")) object->text = text->text();
  if (auto visible = reader.optionalField("visible")) object->visible = visible->boolean();
  object->layer = reader.field("layer").text();
  if (auto geometry = reader.optionalField("geometry"))
    for (const JsonReader& element : geometry->elements())
      object->geometry.push_back(element.number());
  if (auto sets = reader.optionalField("attributeSets")) {
    std::set<std::string> names;
    for (const JsonReader& element : sets->elements()) {
      object->attributeSets.push_back(attributeSetFromJson(element));
      if (!names.insert(object->attributeSets.back()->name).second)
        element.fail("attribute set name used twice");
    }
  }
  return object;
}

Json objectToJson(const DrawingObject& object) {
  Json json = Json::object();
  json["kind"] = object.kind;
  json["text"] = object.text;
  json["visible"] = object.visible;
  json["layer"] = object.layer;
  json["geometry"] = object.geometry;
  // Left out when empty, which objectFromJson reads as no attribute sets.
  if (!object.attributeSets.empty()) {
    json["attributeSets"] = Json::array();
    for (const auto& set : object.attributeSets)
      json["attributeSets"].push_back(attributeSetToJson(*set));
  }
  return json;
}

std::vector<std::shared_ptr<PropertySet>> propertySetsFromJson(const JsonReader& reader) {
  std::vector<std::shared_ptr<PropertySet>> sets;
  std::set<std::string> setNames;
  for (const JsonReader& element : reader.elements()) {
    auto set = std::make_shared<PropertySet>();
    set->name = requiredName(element);
    if (!setNames.insert(set->name).second) element.fail("property set name used twice");
    // Started anew for each set, so two sets may both hold a property called Title, but one set
    // may not hold it twice.
    std::set<std::string> names;
    for (const JsonReader& entry : element.field("properties").elements()) {
      auto property = std::make_shared<Property>();
      property->name = requiredName(entry);
      if (!names.insert(property->name).second) entry.fail("property name used twice");
      // A property without an id stays without one, and propertySetsToJson then omits the key, so
      // a round trip does not invent ids.
      if (auto id = entry.optionalField("id")) property->id = id->integer();
      property->value = propertyValueFromJson(entry);
      set->properties.push_back(std::move(property));
    }
    sets.push_back(std::move(set));
  }
  return sets;
}

Json propertySetsToJson(const std::vector<std::shared_ptr<PropertySet>>& sets) {
  Json json = Json::array();
  for (const auto& set : sets) {
    Json properties = Json::array();
    for (const auto& property : set->properties) {
      Json entry = Json::object();
      entry["name"] = property->name;
      if (property->id) entry["id"] = *property->id;
      entry["value"] = valueToJson(property->value);
      properties.push_back(std::move(entry));
    }
    json.push_back(Json{{"name", set->name}, {"properties", std::move(properties)}});
  }
  return json;
}

std::shared_ptr<Document> documentFromJson(const Json& json) {
  JsonReader reader(json, "");
  // The marker is tested before the other fields, so JSON of another origin is reported as such
  // and not as lacking some field. The object test comes first because contains() is meant for
  // objects.
  if (!json.is_object() || !json.contains("edgesim")) reader.fail("no \"edgesim\" format marker");
  if (reader.field("edgesim").integer() != formatVersion)
    reader.field("edgesim").fail("unknown format version");

  auto document = std::make_shared<Document>();
  document->type = reader.field("type").integer();
  if (!knownType(document->type)) reader.field("type").fail("unknown document type");
  document->units = reader.field("units").text();
  if (!knownUnits(document->units)) reader.field("units").fail("units must be mm, in or m");
  document->propertySets = propertySetsFromJson(reader.field("properties"));
  // May be absent on reading, although documentToJson writes the list even when empty. A block is
  // stored as its name alone.
  if (auto blocks = reader.optionalField("blocks")) {
    for (const JsonReader& element : blocks->elements()) {
      auto block = std::make_shared<Block>();
      block->name = element.text();
      document->blocks.push_back(std::move(block));
    }
  }
  // A draft must have sections, as readSections requires the field; for the other types they are
  // read if present.
  if (document->isDraft() || reader.optionalField("sections")) readSections(reader, *document);
  readActiveSheet(reader, *document);
  return document;
}

Json documentToJson(const Document& document) {
  Json json = Json::object();
  json["edgesim"] = formatVersion;
  json["type"] = document.type;
  json["units"] = document.units;
  json["properties"] = propertySetsToJson(document.propertySets);
  json["blocks"] = Json::array();
  for (const auto& block : document.blocks)
    json["blocks"].push_back(block->name);
  // A draft gets the key even with no sheets, because reading a draft demands it. Other types get
  // it only when they hold a sheet.
  if (document.isDraft() || !document.working.empty() || !document.background.empty()) {
    json["sections"] =
        Json{{"working", sheetsToJson(document.working)}, {"background", sheetsToJson(document.background)}};
  }
  // Stored by name, which is enough to find it again since sheet names are unique across a loaded
  // document. Without an active sheet the key is omitted, and loading then falls back to the first
  // sheet, if there is one.
  if (document.activeSheet) json["activeSheet"] = document.activeSheet->name;
  return json;
}

}  // namespace edgesim
