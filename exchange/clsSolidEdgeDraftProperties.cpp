/*
 * Copies the template's "Custom" properties into the draft in hand, one by one, and notes for each
 * whether it was added or passed over. Both objVorlage and objDraftDokument must be set.
 */
#include "exchange/clsSolidEdgeDraft.h"

#include "exchange/DraftObjects.h"

using solidedge::Failure;
using solidedge::Variant;

// A property the draft has is passed over unless bRepCust; a refused Add leaves it as it was.
bool clsSolidEdgeDraft::copyCustom() {
  try {
    const std::vector<Variant> eigenschaften = draft::propertySet(objVorlage, "Custom").items();
    for (const Variant& eigenschaft : eigenschaften) {
      // Guarded singly, so one refused property does not stop the rest; only failing to read the
      // template's list gives false.
      solidedge::ignoreFailure([&] {
        const Variant vName = eigenschaft.get("Name");
        // Any failure in reading the value counts as absent.
        const bool bVorhanden = solidedge::ignoreFailure([&] {
          draft::item(draft::propertySet(objDraftDokument, "Custom"), vName).get("Value").asText();
        });
        if (!bVorhanden || bRepCust) {
          draft::propertySet(objDraftDokument, "Custom").call("Add", vName, eigenschaft.get("Value"));
          m_outcome.properties.push_back({vName.asText(), true});
        } else {
          m_outcome.properties.push_back({vName.asText(), false});
        }
      });
    }
    return true;
  } catch (const Failure& failure) {
    sError = "copyCustom(): " + solidedge::failureText(failure);
    logText("clsSed.methodFail", {sError});
    return false;
  }
}
