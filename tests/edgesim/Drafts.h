#pragma once

// Small drafts for the tests, in EdgeSim's file format.
namespace drafts {

inline constexpr const char* templateDraft = R"({
  "edgesim": 2, "type": 2, "units": "mm",
  "properties": [
    {"name": "SummaryInformation", "properties": [{"name": "Template", "id": 7, "value": "Normal.dft"}]},
    {"name": "Custom", "properties": [{"name": "Title", "value": "New title"}, {"name": "Firm", "value": "ACME"}]}
  ],
  "blocks": ["Logo"],
  "sections": {
    "working": [{"name": "Sheet1", "background": "A3", "form": 31, "width": 0.42, "height": 0.297,
                 "layers": [{"name": "Default", "show": true}], "objects": []}],
    "background": [{"name": "A3", "form": 31, "width": 0.42, "height": 0.297,
      "layers": [{"name": "Default", "show": true}, {"name": "Hidden", "show": false}],
      "objects": [
        {"kind": "TextBox", "text": "%{Title}", "visible": true, "layer": "Default", "geometry": [0.3, 0.01]},
        {"kind": "TextBox", "text": "hidden object", "visible": false, "layer": "Default", "geometry": []},
        {"kind": "TextBox", "text": "on hidden layer", "visible": true, "layer": "Hidden", "geometry": []},
        {"kind": "TextBox", "text": "Firm: %{Firm}, %{Nothing}", "visible": true, "layer": "Default", "geometry": []},
        {"kind": "Line2d", "visible": true, "layer": "Default", "geometry": [0, 0, 0.42, 0]}
      ]}]
  },
  "activeSheet": "Sheet1"
})";

inline constexpr const char* oldDraft = R"({
  "edgesim": 2, "type": 2, "units": "mm",
  "properties": [
    {"name": "SummaryInformation", "properties": [{"name": "Template", "id": 7, "value": "Old.dft"}]},
    {"name": "Custom", "properties": [{"name": "Title", "value": "Old title"}]}
  ],
  "blocks": ["LOGO", "Other"],
  "sections": {
    "working": [{"name": "Page1", "background": "A3-old", "form": 31, "width": 0.42, "height": 0.297,
                 "layers": [{"name": "Default", "show": true}],
                 "objects": [{"kind": "TextBox", "text": "work", "visible": true, "layer": "Default"}]}],
    "background": [{"name": "A3-old", "form": 31, "width": 0.42, "height": 0.297,
      "layers": [{"name": "Default", "show": true}, {"name": "Frame", "show": false}],
      "objects": [
        {"kind": "TextBox", "text": "old frame", "visible": true, "layer": "Default"},
        {"kind": "TextBox", "text": "old hidden layer", "visible": true, "layer": "Frame"}
      ]}]
  },
  "activeSheet": "Page1"
})";

}  // namespace drafts
