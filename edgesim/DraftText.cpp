#include "edgesim/DraftText.h"

#include <cstdio>
#include <iterator>
#include <sstream>

namespace edgesim {
namespace {

// Control characters are written as escapes, so that every element stays on its one line.
std::string escaped(char c) {
  switch (c) {
    case '"':
      return "\\\"";
    // The backslash itself is doubled so that a real line break, printed as \n, differs from a
    // backslash followed by the letter n, printed as \\n.
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  // Plain char may be signed, and then the bytes of UTF-8 letters would be negative and count as
  // control characters. As unsigned values they are 0x80 or more and pass through unchanged.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte != 0x7f) return std::string(1, c);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
  return buffer;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text)
    out += escaped(c);
  return out + "\"";
}

// Sized to the number: a file may hold sizes up to the largest double, which a fixed buffer cut off.
std::string millimetres(double metres) {
  const double value = metres * 1000.0;
  // The first call only measures: 0.21 metres gives "210.000", so the length is 7.
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.3f", value)), '\0');
  // The size includes the terminating null, which lands on the null the string already keeps
  // behind its last character.
  std::snprintf(text.data(), text.size() + 1, "%.3f", value);
  return text;
}

// The names of DocumentTypeConstants, in words.
std::string typeName(std::int32_t type) {
  static constexpr const char* names[] = {"part",
                                          "draft",
                                          "assembly",
                                          "sheet metal",
                                          "unknown",
                                          "weldment",
                                          "weldment assembly",
                                          "synchronous part",
                                          "synchronous sheet metal",
                                          "synchronous assembly",
                                          "assembly viewer",
                                          "part viewer",
                                          "draft viewer"};
  if (type >= 1 && type <= static_cast<std::int32_t>(std::size(names))) return names[type - 1];
  return "kind " + std::to_string(type);
}

std::string valueText(const solidedge::Variant& value) {
  // Text is handled before the empty check, so an empty text prints as a pair of quotes and stays
  // distinct from a value that was never set.
  if (value.kind() == solidedge::Variant::Kind::Text) return quoted(value.asText());
  if (value.isEmpty()) return "(empty)";
  return value.asText();
}

void describeObject(std::ostream& out, std::size_t number, const DrawingObject& object) {
  const ObjectKindTraits& traits = object.traits();
  out << "    object " << number << ": " << traits.name;
  if (traits.named) out << " named " << quoted(object.name);
  if (traits.text != TextMember::None) out << " " << quoted(object.text);
  if (traits.visible) out << ", " << (object.visible ? "visible" : "hidden");
  if (traits.layer) out << ", layer " << quoted(object.layer);
  out << "\n";
  for (const auto& set : object.attributeSets) {
    out << "      attribute set " << quoted(set->name) << "\n";
    for (const auto& attribute : set->attributes)
      out << "        attribute " << quoted(attribute->name) << " (type " << attribute->type
          << ") = " << quoted(attribute->value) << "\n";
  }
}

void describeSheet(std::ostream& out, const Sheet& sheet) {
  out << "  sheet " << quoted(sheet.name) << ": form " << sheet.form << ", " << millimetres(sheet.width)
      << " x " << millimetres(sheet.height) << " mm";
  // Only working sheets refer to a background, so the part is left out for other sheets and
  // "(none)" marks a working sheet without one.
  if (sheet.section == SectionKind::Working)
    out << ", background " << (sheet.background.empty() ? "(none)" : quoted(sheet.background));
  out << "\n";
  for (const auto& layer : sheet.layers)
    out << "    layer " << quoted(layer->name) << " " << (layer->show ? "shown" : "hidden") << "\n";
  for (std::size_t i = 0; i < sheet.objects.size(); ++i)
    describeObject(out, i + 1, *sheet.objects[i]);
}

void describeSection(std::ostream& out, const char* name, const std::vector<std::shared_ptr<Sheet>>& sheets) {
  out << name << " section: " << sheets.size() << " sheet(s)\n";
  for (const auto& sheet : sheets)
    describeSheet(out, *sheet);
}

// Most drafts have no sheets in these sections; they are left out then.
void describeOtherSection(std::ostream& out, const char* name,
                          const std::vector<std::shared_ptr<Sheet>>& sheets) {
  if (!sheets.empty()) describeSection(out, name, sheets);
}

}  // namespace

std::string describeDocument(const Document& document, const std::string& path) {
  std::ostringstream out;
  out << "EdgeSim file " << path << "\n";
  out << "type " << document.type << " (" << typeName(document.type) << "), units " << document.units << "\n";
  if (document.activeSheet) out << "active sheet " << quoted(document.activeSheet->name) << "\n";
  if (document.isDraft() || !document.working.empty() || !document.background.empty()) {
    describeSection(out, "working", document.working);
    describeSection(out, "background", document.background);
    describeOtherSection(out, "drawing view", document.section(SectionKind::DrawingView));
    describeOtherSection(out, "2D model", document.section(SectionKind::Model2d));
    describeOtherSection(out, "block view", document.section(SectionKind::BlockView));
  }
  out << "blocks: " << document.blocks.size() << "\n";
  for (const auto& block : document.blocks)
    out << "  block " << quoted(block->name) << "\n";
  out << "property sets: " << document.propertySets.size() << "\n";
  for (const auto& set : document.propertySets) {
    out << "  property set " << quoted(set->name) << "\n";
    for (const auto& property : set->properties) {
      out << "    property " << quoted(property->name);
      if (property->id) out << " (id " << *property->id << ")";
      out << " = " << valueText(property->value) << "\n";
    }
  }
  return out.str();
}

}  // namespace edgesim
