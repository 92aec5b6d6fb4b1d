#pragma once

#include <cstdint>

#include "solidedge/automation/Member.h"

// The members of Solid Edge's object model that Sorvane calls, the command numbers it starts and the codes
// those members take or give. This is their only home. A member whose name a public source documents is a
// NamedMember: its documented name, the dispatch identifier Sorvane has always used for it, and the source
// (keys of the automation facts: S1:drf and S1:fw the type-library member lists of 2026, S2:fw the framework
// signatures of 2023, S4 the public sample programs; none where no source names the member). It is called
// by its name on the live object; the number only where the application does not know the name.
namespace solidedge::ids {

// DISPID_VALUE: the default member of every object (Item of a collection, Value of a property).
constexpr DispId DefaultMember = 0;
// Item of the collections that document it (Documents S2:fw, Layers S2:fw, a section's sheets S4).
constexpr NamedMember Item{"Item", DefaultMember, "S2:fw"};

namespace application {
constexpr NamedMember ActiveDocument{"ActiveDocument", 2, "S2:fw"};
constexpr NamedMember ActiveWindow{"ActiveWindow", 8, "S2:fw"};
constexpr NamedMember DisplayAlerts{"DisplayAlerts", 18, "S2:fw"};
constexpr NamedMember Documents{"Documents", 21, "S2:fw"};
constexpr NamedMember Interactive{"Interactive", 29, "S2:fw"};
constexpr NamedMember Quit{"Quit", 40, "S2:fw"};
constexpr NamedMember Version{"Version", 58, "S2:fw"};
constexpr NamedMember Visible{"Visible", 59, "S2:fw"};
constexpr NamedMember WindowState{"WindowState", 62, "S2:fw"};
// Lets the application catch up with pending work; takes no arguments.
constexpr NamedMember DoIdle{"DoIdle", 63, "S2:fw"};
constexpr NamedMember ActiveDocumentType{"ActiveDocumentType", 76, "S2:fw"};
constexpr NamedMember StartCommand{"StartCommand", 79, "S2:fw"};
}  // namespace application

// The commands that StartCommand runs on the active draft: the draft environment's documented numbers
// (DetailCommandConstants), the defaults that Sorvane.ini's [Commands] may override.
namespace commands {
// DetailEditCopy: copies the selection to the clipboard.
constexpr std::int32_t Copy = 57634;
// DetailEditDelete: deletes the selection of the active sheet.
constexpr std::int32_t Delete = 10100;
// DetailEditPaste: pastes the clipboard onto the active sheet.
constexpr std::int32_t Paste = 57637;
// DetailViewBackgroundSheet and DetailViewWorkingsheet.
constexpr std::int32_t BackgroundView = 10211;
constexpr std::int32_t WorkingView = 10212;
// The delete and paste numbers that earlier versions of the program started. No draft command has
// them: 40212 is PartEditDelete of the part environment, 11099 is in no documentation.
namespace earlier {
constexpr std::int32_t Delete = 40212;
constexpr std::int32_t Paste = 11099;
}  // namespace earlier
}  // namespace commands

// What Type of a document and ActiveDocumentType give: DocumentTypeConstants (S2:fw, S2:c; S3 has 1 to 7).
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
constexpr NamedMember Count{"Count", 3, "S2:fw"};
constexpr NamedMember Open{"Open", 6, "S2:fw"};
}  // namespace documents

// A draft document.
namespace draft {
constexpr NamedMember Activate{"Activate", 1, "S1:drf"};
constexpr NamedMember Close{"Close", 6, "S1:drf"};
constexpr NamedMember Properties{"Properties", 52, "S1:drf"};
constexpr NamedMember UnitsOfMeasure{"UnitsOfMeasure", 68, "S1:drf"};
// All sheets of the draft, working sheets first.
constexpr NamedMember Sheets{"Sheets", 4197, "S1:drf"};
constexpr NamedMember ActiveSheet{"ActiveSheet", 4198, "S1:drf"};
constexpr NamedMember Sections{"Sections", 4199, "S1:drf"};
constexpr NamedMember UpdatePropertyTextDisplay{"UpdatePropertyTextDisplay", 4213, "S1:drf"};
constexpr NamedMember Blocks{"Blocks", 4217, "S1:drf"};
}  // namespace draft

namespace units {
constexpr NamedMember FormatUnit{"FormatUnit", 2, "S2:fw"};
// The unit type of FormatUnit for lengths, given in metres.
constexpr std::int32_t DistanceUnitType = 1;
}  // namespace units

namespace sections {
// Items of the sections collection by position (no source names Sections.Item: DISPID_VALUE).
constexpr std::int32_t WorkingItem = 1;
constexpr std::int32_t BackgroundItem = 2;
constexpr NamedMember WorkingSection{"WorkingSection", 113, "S4"};
constexpr NamedMember BackgroundSection{"BackgroundSection", 114, "S4"};
}  // namespace sections

// The SectionType of AddSheet and of a sheet, and the Type of a section: SheetSectionTypeConstants (S3,
// S1:sum).
namespace sectionType {
constexpr std::int32_t Working = 0;
constexpr std::int32_t Background = 1;
constexpr std::int32_t DrawingView = 2;
constexpr std::int32_t Model2d = 3;
constexpr std::int32_t BlockView = 4;
}  // namespace sectionType

namespace section {
constexpr NamedMember Sheets{"Sheets", 104, "S4"};
}  // namespace section

namespace sheets {
// Count of the sheets of one section.
constexpr NamedMember Count{"Count", 103, "S4"};
// AddSheet(Name, SectionType) of the draft's sheets collection.
constexpr NamedMember AddSheet{"AddSheet", 105, "S4"};
}  // namespace sheets

namespace sheet {
constexpr NamedMember Name{"Name", 106, "S1:drf"};
constexpr NamedMember Activate{"Activate", 115, "S1:drf"};
constexpr NamedMember SheetSetup{"SheetSetup", 123, "S1:drf"};
constexpr NamedMember DrawingObjects{"DrawingObjects", 2049, "S1:drf"};
constexpr NamedMember Layers{"Layers", 16384, "S1:drf"};
}  // namespace sheet

// Form number and size (metres) of a sheet. The form number is a paper-size code: PaperSizeConstants, -2 to
// 47 (S3, S1:sum). No source names the members of SheetSetup: the names are EdgeSim's (no
// source), tried first all the same, so that an application that knows them is not called by a number
// nobody has confirmed.
namespace sheetSetup {
constexpr NamedMember Height{"Height", 11, nullptr};
constexpr NamedMember FormNumber{"FormNumber", 12, nullptr};
constexpr NamedMember Width{"Width", 13, nullptr};
// The form number of a sheet of its own size (igCustomSheetSize).
constexpr std::int32_t CustomSize = -2;
// The highest paper-size code (igIsoQuatroWide).
constexpr std::int32_t LastPaperSize = 47;
}  // namespace sheetSetup

namespace layers {
constexpr NamedMember Count{"Count", 3, "S2:fw"};
}  // namespace layers

namespace layer {
constexpr NamedMember Show{"Show", 14, "S2:fw"};
}  // namespace layer

// No source names the members of Blocks and Block: the names are EdgeSim's, as with SheetSetup.
namespace blocks {
constexpr NamedMember Count{"Count", 109, nullptr};
}  // namespace blocks

namespace block {
constexpr NamedMember Name{"Name", 104, nullptr};
constexpr NamedMember Delete{"Delete", 112, nullptr};
}  // namespace block

// What Type of a drawing object gives: ObjectType (S3; S2:fw the same as signed numbers).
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
// Visible: S1:drf (drawing views); Text: S4 (text boxes).
constexpr NamedMember Visible{"Visible", 8226, "S1:drf"};
constexpr NamedMember Text{"Text", 8228, "S4"};
constexpr NamedMember AttributeSets{"AttributeSets", 0xfff9, "S1:drf"};
constexpr NamedMember IsAttributeSetPresent{"IsAttributeSetPresent", 0xfffc, "S1:drf"};
}  // namespace drawingObject

// The Type of an attribute, as Add(Name, Type) of an attribute set takes it.
namespace attributeType {
constexpr std::int32_t Text = 8;
}  // namespace attributeType

namespace propertySet {
constexpr NamedMember Save{"Save", 5, "S2:fw"};
// Add(Name, Value): sets the value when the set has a property of that name.
constexpr NamedMember Add{"Add", 8, "S2:fw"};
}  // namespace propertySet

// Identifiers that PropertyByID of a property set takes.
namespace propertyId {
// The template a document was made from, in "SummaryInformation".
constexpr std::int32_t Template = 7;
}  // namespace propertyId

namespace property {
constexpr NamedMember Value{"Value", 2, "S2:fw"};
}  // namespace property

}  // namespace solidedge::ids
