#include "edgesim/DraftCodec.h"

#include <algorithm>
#include <set>

#include "solidedge/automation/Failure.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {
namespace {

namespace ids = solidedge::ids;

bool knownType(std::int32_t type) {
  return type >= ids::documentType::Part && type <= ids::documentType::Last &&
         type != ids::documentType::Unknown;
}
bool knownPaperSize(std::int32_t form) {
  return form >= ids::sheetSetup::CustomSize && form <= ids::sheetSetup::LastPaperSize;
}

// Version 1 gave the ISO sizes A4 portrait, A4 landscape, A3 to A0 the form numbers 4 to 9; version 2
// takes the paper-size codes of the object model, where those are A4 tall and wide, and A3 to A0 wide.
std::int32_t migratedForm(std::int32_t form) {
  static constexpr std::int32_t sizes[] = {28, 29, 31, 33, 35, 37};
  return form >= 4 && form <= 9 ? sizes[form - 4] : form;
}

// Version 1 knew two kinds of object, texts and lines, and gave each a text.
ObjectKind migratedKind(const JsonReader& reader) {
  const std::string kind = reader.field("kind").text();
  if (kind == "text") return ObjectKind::TextBox;
  if (kind != "line") reader.field("kind").fail("unknown object kind \"" + kind + "\" (format version 1)");
  if (auto text = reader.optionalField("text"); text && !text->text().empty())
    text->fail("a line has no text (format version 1)");
  return ObjectKind::Line2d;
}

ObjectKind kindOf(const JsonReader& reader) {
  const std::string kind = reader.field("kind").text();
  const ObjectKindTraits* traits = findObjectKind(kind);
  if (!traits) reader.field("kind").fail("unknown object kind \"" + kind + "\"");
  return traits->kind;
}

// A field that the object's kind does not have is refused rather than dropped.
std::optional<JsonReader> fieldOfKind(const JsonReader& reader, const std::string& key, bool kindHasIt,
                                      const ObjectKindTraits& traits) {
  auto field = reader.optionalField(key);
  if (field && !kindHasIt) field->fail("a " + std::string(traits.name) + " has no " + key);
  return field;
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

// The keys of the sections that drafts need not have.
const char* otherSectionKey(SectionKind kind) {
  switch (kind) {
    case SectionKind::DrawingView:
      return "drawingView";
    case SectionKind::Model2d:
      return "model2d";
    default:
      return "blockView";
  }
}

std::shared_ptr<Sheet> sheetFromJson(const JsonReader& reader, SectionKind section, std::int32_t version) {
  auto sheet = std::make_shared<Sheet>();
  sheet->section = section;
  sheet->name = requiredName(reader);
  if (section == SectionKind::Working) {
    if (auto background = reader.optionalField("background")) sheet->background = background->text();
  } else if (reader.optionalField("background")) {
    reader.fail("only a working sheet has a background");
  }
  sheet->form = reader.field("form").integer();
  if (version == 1) sheet->form = migratedForm(sheet->form);
  if (!knownPaperSize(sheet->form)) reader.field("form").fail("no paper-size code");
  sheet->width = reader.field("width").number();
  sheet->height = reader.field("height").number();
  if (sheet->width <= 0 || sheet->height <= 0) reader.fail("width and height must be positive");
  std::set<std::string> layerNames;
  for (const JsonReader& element : reader.field("layers").elements()) {
    sheet->layers.push_back(layerFromJson(element));
    if (!layerNames.insert(sheet->layers.back()->name).second) element.fail("layer name used twice");
  }
  for (const JsonReader& element : reader.field("objects").elements()) {
    sheet->objects.push_back(objectFromJson(element, version));
    const DrawingObject& object = *sheet->objects.back();
    if (object.traits().layer && !layerNames.count(object.layer))
      element.fail("layer is not a layer of the sheet");
  }
  return sheet;
}

void readSections(const JsonReader& reader, Document& document, std::int32_t version) {
  JsonReader sections = reader.field("sections");
  for (const JsonReader& element : sections.field("background").elements())
    document.background.push_back(sheetFromJson(element, SectionKind::Background, version));
  for (const JsonReader& element : sections.field("working").elements())
    document.working.push_back(sheetFromJson(element, SectionKind::Working, version));
  for (SectionKind kind : {SectionKind::DrawingView, SectionKind::Model2d, SectionKind::BlockView}) {
    if (auto other = sections.optionalField(otherSectionKey(kind)))
      for (const JsonReader& element : other->elements())
        document.section(kind).push_back(sheetFromJson(element, kind, version));
  }

  std::set<std::string> names;
  for (SectionKind kind : sectionKinds)
    for (const auto& sheet : document.section(kind))
      if (!names.insert(sheet->name).second) sections.fail("sheet name \"" + sheet->name + "\" used twice");
  for (const auto& sheet : document.working) {
    if (sheet->background.empty()) continue;
    auto background = document.findSheet(sheet->background);
    if (!background || background->section != SectionKind::Background)
      sections.fail("sheet \"" + sheet->name + "\" names a missing background \"" + sheet->background + "\"");
  }
}

void readActiveSheet(const JsonReader& reader, Document& document) {
  if (auto active = reader.optionalField("activeSheet")) {
    document.activeSheet = document.findSheet(active->text());
    if (!document.activeSheet) active->fail("no sheet of that name");
    if (!isUsersSection(document.activeSheet->section)) active->fail("not a working or background sheet");
  } else if (!document.working.empty()) {
    document.activeSheet = document.working.front();
  } else if (!document.background.empty()) {
    document.activeSheet = document.background.front();
  }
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

std::shared_ptr<DrawingObject> objectFromJson(const JsonReader& reader, std::int32_t version) {
  auto object = std::make_shared<DrawingObject>();
  object->kind = version == 1 ? migratedKind(reader) : kindOf(reader);
  const ObjectKindTraits& traits = object->traits();
  if (auto text = fieldOfKind(reader, "text", traits.text != TextMember::None || version == 1, traits))
    object->text = text->text();
  if (auto visible = fieldOfKind(reader, "visible", traits.visible, traits))
    object->visible = visible->boolean();
  if (traits.layer)
    object->layer = reader.field("layer").text();
  else
    fieldOfKind(reader, "layer", false, traits);
  if (auto name = fieldOfKind(reader, "name", traits.named, traits)) object->name = name->text();
  if (auto geometry = reader.optionalField("geometry"))
    for (const JsonReader& element : geometry->elements())
      object->geometry.push_back(element.number());
  if (auto sets = fieldOfKind(reader, "attributeSets", traits.attributeSets, traits)) {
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
  const ObjectKindTraits& traits = object.traits();
  Json json = Json::object();
  json["kind"] = traits.name;
  if (traits.named) json["name"] = object.name;
  if (traits.text != TextMember::None) json["text"] = object.text;
  if (traits.visible) json["visible"] = object.visible;
  if (traits.layer) json["layer"] = object.layer;
  json["geometry"] = object.geometry;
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
  if (!json.is_object() || !json.contains("edgesim")) reader.fail("no \"edgesim\" format marker");
  const std::int32_t version = reader.field("edgesim").integer();
  if (version != 1 && version != draftFormatVersion) reader.field("edgesim").fail("unknown format version");

  auto document = std::make_shared<Document>();
  document->type = reader.field("type").integer();
  if (!knownType(document->type)) reader.field("type").fail("unknown document type");
  document->units = reader.field("units").text();
  if (!knownUnits(document->units)) reader.field("units").fail("units must be mm, in or m");
  document->propertySets = propertySetsFromJson(reader.field("properties"));
  if (auto blocks = reader.optionalField("blocks")) {
    for (const JsonReader& element : blocks->elements()) {
      auto block = std::make_shared<Block>();
      block->name = element.text();
      document->blocks.push_back(std::move(block));
    }
  }
  if (document->isDraft() || reader.optionalField("sections")) readSections(reader, *document, version);
  readActiveSheet(reader, *document);
  return document;
}

Json documentToJson(const Document& document) {
  Json json = Json::object();
  json["edgesim"] = draftFormatVersion;
  json["type"] = document.type;
  json["units"] = document.units;
  json["properties"] = propertySetsToJson(document.propertySets);
  json["blocks"] = Json::array();
  for (const auto& block : document.blocks)
    json["blocks"].push_back(block->name);
  if (document.isDraft() || !document.working.empty() || !document.background.empty()) {
    json["sections"] =
        Json{{"working", sheetsToJson(document.working)}, {"background", sheetsToJson(document.background)}};
    for (SectionKind kind : {SectionKind::DrawingView, SectionKind::Model2d, SectionKind::BlockView})
      if (!document.section(kind).empty())
        json["sections"][otherSectionKey(kind)] = sheetsToJson(document.section(kind));
  }
  if (document.activeSheet) json["activeSheet"] = document.activeSheet->name;
  return json;
}

}  // namespace edgesim
