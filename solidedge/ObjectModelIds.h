#pragma once

#include <cstdint>

#include "solidedge/automation/Member.h"

// The numbers of Solid Edge's object model that Sorvane relies on: dispatch identifiers of the members it
// calls by number, the command numbers it starts and the codes those members take or give. This is their
// only home; the program calls Solid Edge by them and EdgeSim serves the same numbers. Each name is the
// member's own name; members called by name only have no entry.
namespace solidedge::ids {

// DISPID_VALUE: the default member of every object (Item of a collection, Value of a property).
constexpr DispId DefaultMember = 0;

namespace application {
constexpr DispId ActiveDocument = 2;
constexpr DispId ActiveWindow = 8;
constexpr DispId DisplayAlerts = 18;
constexpr DispId Documents = 21;
constexpr DispId Interactive = 29;
constexpr DispId Quit = 40;
constexpr DispId Version = 58;
constexpr DispId Visible = 59;
constexpr DispId WindowState = 62;
// Lets the application catch up with pending work; takes no arguments.
constexpr DispId DoIdle = 63;
constexpr DispId ActiveDocumentType = 76;
constexpr DispId StartCommand = 79;
}  // namespace application

// The commands that StartCommand runs on the active draft.
namespace commands {
// Copies the selection to the clipboard.
constexpr std::int32_t Copy = 57634;
// Deletes the selection of the active sheet.
constexpr std::int32_t Delete = 40212;
// Pastes the clipboard onto the active sheet.
constexpr std::int32_t Paste = 11099;
constexpr std::int32_t BackgroundView = 10211;
constexpr std::int32_t WorkingView = 10212;
}  // namespace commands

// What Type of a document and ActiveDocumentType give (DocumentTypeConstants of the framework type
// library and the SDK's constants).
namespace documentType {
constexpr std::int32_t Part = 1;
constexpr std::int32_t Draft = 2;
constexpr std::int32_t Assembly = 3;
constexpr std::int32_t SheetMetal = 4;
constexpr std::int32_t Unknown = 5;
constexpr std::int32_t Weldment = 6;
// The highest code of the type library (igDraftViewerDocument).
constexpr std::int32_t Last = 13;
}  // namespace documentType

namespace documents {
constexpr DispId Count = 3;
constexpr DispId Open = 6;
}  // namespace documents

// A draft document.
namespace draft {
constexpr DispId Activate = 1;
constexpr DispId Close = 6;
constexpr DispId Properties = 52;
constexpr DispId UnitsOfMeasure = 68;
// All sheets of the draft, working sheets first.
constexpr DispId Sheets = 4197;
constexpr DispId ActiveSheet = 4198;
constexpr DispId Sections = 4199;
constexpr DispId UpdatePropertyTextDisplay = 4213;
constexpr DispId Blocks = 4217;
}  // namespace draft

namespace units {
constexpr DispId FormatUnit = 2;
// The unit type of FormatUnit for lengths, given in metres.
constexpr std::int32_t DistanceUnitType = 1;
}  // namespace units

namespace sections {
// Items of the sections collection by position.
constexpr std::int32_t WorkingItem = 1;
constexpr std::int32_t BackgroundItem = 2;
constexpr DispId WorkingSection = 113;
constexpr DispId BackgroundSection = 114;
}  // namespace sections

// The SectionType of AddSheet and of a sheet, and the Type of a section (SheetSectionTypeConstants of the
// SDK's constants).
namespace sectionType {
constexpr std::int32_t Working = 0;
constexpr std::int32_t Background = 1;
constexpr std::int32_t DrawingView = 2;
constexpr std::int32_t Model2d = 3;
constexpr std::int32_t BlockView = 4;
}  // namespace sectionType

namespace section {
constexpr DispId Sheets = 104;
}  // namespace section

namespace sheets {
// Count of the sheets of one section.
constexpr DispId Count = 103;
// AddSheet(Name, SectionType) of the draft's sheets collection.
constexpr DispId AddSheet = 105;
}  // namespace sheets

namespace sheet {
constexpr DispId Name = 106;
constexpr DispId Activate = 115;
constexpr DispId SheetSetup = 123;
constexpr DispId DrawingObjects = 2049;
constexpr DispId Layers = 16384;
}  // namespace sheet

// Form number and size (metres) of a sheet. The form number is a paper-size code (PaperSizeConstants of the
// SDK's constants, -2 to 47).
namespace sheetSetup {
constexpr DispId Height = 11;
constexpr DispId FormNumber = 12;
constexpr DispId Width = 13;
// The form number of a sheet of its own size (igCustomSheetSize).
constexpr std::int32_t CustomSize = -2;
// The highest paper-size code (igIsoQuatroWide).
constexpr std::int32_t LastPaperSize = 47;
}  // namespace sheetSetup

namespace layers {
constexpr DispId Count = 3;
}  // namespace layers

namespace layer {
constexpr DispId Show = 14;
}  // namespace layer

namespace blocks {
constexpr DispId Count = 109;
}  // namespace blocks

namespace block {
constexpr DispId Name = 104;
constexpr DispId Delete = 112;
}  // namespace block

// What Type of a drawing object gives (ObjectType of the SDK's constants and the framework type library).
namespace objectType {
constexpr std::int32_t TextBox = 0x777a6860;
constexpr std::int32_t Line2d = 0x2d4e13c0;
constexpr std::int32_t Circle2d = static_cast<std::int32_t>(0x902ad280u);
constexpr std::int32_t Dimension = 0x1d1928c0;
constexpr std::int32_t Balloon = 0x16e812a2;
constexpr std::int32_t DrawingView = 0x4d64b820;
constexpr std::int32_t DVLine2d = 0x345186d6;
constexpr std::int32_t DVCircle2d = static_cast<std::int32_t>(0x845d8e56u);
// No source names the value for a block occurrence; this one is EdgeSim's.
constexpr std::int32_t BlockOccurrence = 0x5e0b0c00;
}  // namespace objectType

namespace drawingObject {
constexpr DispId Visible = 8226;
constexpr DispId Text = 8228;
constexpr DispId AttributeSets = 0xfff9;
constexpr DispId IsAttributeSetPresent = 0xfffc;
}  // namespace drawingObject

// The Type of an attribute, as Add(Name, Type) of an attribute set takes it.
namespace attributeType {
constexpr std::int32_t Text = 8;
}  // namespace attributeType

namespace propertySet {
constexpr DispId Save = 5;
// Add(Name, Value): sets the value when the set has a property of that name.
constexpr DispId Add = 8;
}  // namespace propertySet

// Identifiers that PropertyByID of a property set takes.
namespace propertyId {
// The template a document was made from, in "SummaryInformation".
constexpr std::int32_t Template = 7;
}  // namespace propertyId

namespace property {
constexpr DispId Value = 2;
}  // namespace property

}  // namespace solidedge::ids
