#pragma once

#include <string>

#include "platform/FileSystem.h"

class clsNlsConv;
class clsSolidEdgeDraft;

// The interactive run's check of Solid Edge: why its active document cannot be exchanged
// ("clsSed.noDocOpen", "clsSed.noDraft", "modMain.ActEqTemplate" when it is the template's file,
// whatever spelling of the path sVorlagenDatei has), or the failure of Solid Edge to answer
// ("modMain.RunErr", also logged). Empty when the run can go on.
std::string pruefeAktivesDokument(clsSolidEdgeDraft& objDraft, platform::FileSystem& files,
                                  const std::string& sVorlagenDatei, clsNlsConv& objNls);
