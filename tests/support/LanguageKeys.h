#pragma once

#include <algorithm>
#include <string>
#include <vector>

// Every key the program asks for, with the number of inserts its caller passes (clsSed.noUpdte passes
// two, empty ones where it has nothing to say).
struct KeyInserts {
  const char* key;
  int inserts;
};
inline const std::vector<KeyInserts> allLanguageKeys = {
    {"modMain.ActEqTemplate", 0}, {"modMain.DupForms", 3},      {"modMain.Empty", 1},
    {"modMain.Run", 0},           {"modMain.RunErr", 3},        {"modMain.copyCustom", 0},
    {"modMain.dupPath", 1},       {"modMain.endLogMsg", 2},     {"modMain.endMsg", 0},
    {"modMain.insertSheet", 1},   {"modMain.invalidEntry", 2},  {"modMain.invCommand", 2},
    {"modMain.leaveSheet", 1},    {"modMain.logHead", 2},       {"modMain.logNewSheet", 1},
    {"modMain.logPathes", 0},     {"modMain.logUseForm", 0},    {"modMain.logUseName", 0},
    {"modMain.logUseTempl", 1},   {"modMain.lognoNewSheet", 1}, {"modMain.multSE", 0},
    {"modMain.noDelSupp", 1},     {"modMain.noLogFile", 0},     {"modMain.noPath", 1},
    {"modMain.noSE", 0},          {"modMain.noSheetsMatch", 0}, {"modMain.noTempl", 1},
    {"modMain.noOpenTempl", 2},   {"modMain.TemplNoDraft", 1},  {"modMain.logIncomplete", 2},
    {"modMain.logPage", 1},       {"modMain.noPage", 2},        {"modMain.procPath", 1},
    {"modMain.replCustom", 0},    {"modMain.replSheet", 2},     {"modMain.skipCustom", 0},
    {"modMain.warnExch", 1},      {"modmain.DupFormsTerm", 0},  {"clsSed.SheetChanged", 2},
    {"clsSed.dupSheet", 1},       {"clsSed.errOpen", 3},        {"clsSed.inserted", 1},
    {"clsSed.isTempl", 0},        {"clsSed.isWriteProt", 0},    {"clsSed.methodFail", 1},
    {"clsSed.noChange", 4},       {"clsSed.noDocOpen", 0},      {"clsSed.noDraft", 0},
    {"clsSed.noMatch", 4},        {"clsSed.noSheet", 2},        {"clsSed.noSizeMatch", 2},
    {"clsSed.noUpdte", 2},        {"clsSed.notFound", 1},       {"clsSed.theDoc", 1},
    {"FormSV.CapLogfile", 0},     {"FormSV.Title", 0},          {"FormSV.butCancel", 0},
    {"FormSV.capNewNorm", 0},     {"FormSV.capPath", 0},        {"FormSV.chkCapIni", 0},
    {"FormSV.chkCapNoIni", 0},    {"FormSV.chkCpyCust", 0},     {"FormSV.invNorm", 0},
    {"FormSV.invPath", 0},        {"FormSV.repCust", 0},        {"FormSV.skipCust", 0},
    {"FormSV.ttNorm", 0},         {"FormSV.ttOpt", 0},          {"FormSV.ttPath", 0},
    {"Common.noFormsChk", 0}};

// Test language texts that echo their key: each text is the key, then its inserts joined by "|".
inline std::string echoedText(const std::string& key, const std::vector<std::string>& inserts = {}) {
  std::string text = key;
  for (std::size_t i = 0; i < inserts.size(); ++i)
    text += (i == 0 ? " " : "|") + inserts[i];
  return text;
}

// The lines "key=text" of a language file of echoed texts for every key but the `omitted` ones.
inline std::string echoingLanguageTexts(const std::vector<std::string>& omitted = {}) {
  std::string content;
  for (const auto& [keyText, inserts] : allLanguageKeys) {
    const std::string key = keyText;
    if (std::find(omitted.begin(), omitted.end(), key) != omitted.end()) continue;
    std::string value = key;
    for (int i = 0; i < inserts; ++i)
      value += (i == 0 ? " \\(" : "|\\(") + std::to_string(i) + ")";
    content += key + "=" + value + "\n";
  }
  return content;
}
