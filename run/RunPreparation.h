#pragma once

#include <string>
#include <vector>

class clsFileString;
class clsNlsConv;

// What every run does before it looks at Solid Edge: the head of its log and the template check.

// The head of a run's log: a line break and 30 "=", "modMain.logHead" with the date and time, and the
// matching mode.
void schreibeLogKopf(clsNlsConv& objNls, const std::vector<std::string>& sSubData, bool bPerFormnummer);

// The template input that the user must correct.
enum class TemplateInput { None, Folder, Name };

// The template folder sVorlagenPfad (given trimmed) gets its closing separator when it exists, and
// sVorlagenDatei becomes folder and name when both are usable. None when that file exists; otherwise the
// input to correct, with the reason in sMeldung ("FormSV.invPath", "FormSV.invNorm", "modMain.noTempl").
TemplateInput pruefeVorlage(clsFileString& objFso, clsNlsConv& objNls, std::string& sVorlagenPfad,
                            const std::string& sVorlagenName, std::string& sVorlagenDatei,
                            std::string& sMeldung);
