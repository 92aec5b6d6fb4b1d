/*
 * Reaches document properties by name: the document's Properties collection gives a set, the set
 * gives a property, and its Value is read or written. The business values are built on
 * lieferePropertie, which turns an automation failure into an empty text, so they can try several
 * sources or join parts without handling failures themselves.
 */
#include "solidedge/clsSEEigenschaften.h"

#include "support/Text.h"

using solidedge::Failure;
using solidedge::Variant;

namespace {

Variant propertySet(const Variant& SeDokument, const std::string& sPropertySet) {
  return SeDokument.get("Properties").call("Item", sPropertySet);
}

}  // namespace

clsSEEigenschaften::clsSEEigenschaften(const platform::Services& services) : m_window(services.window) {}

std::string clsSEEigenschaften::lieferePropertie(const Variant& SeDokument, const std::string& sPropertySet,
                                                 const std::string& sPropertyName) const {
  try {
    return propertySet(SeDokument, sPropertySet).call("Item", sPropertyName).get("Value").asText();
  } catch (const Failure&) {
    return {};
  }
}

void clsSEEigenschaften::schreibePropertie(const Variant& SeDokument, const std::string& sPropertySet,
                                           const std::string& sPropertyName, const std::string& sWert) const {
  // Declared outside the try so that Add can use a set that was found. If the lookup of the set
  // itself failed, this is still empty, Add fails with 91, and the message shows that code instead
  // of the first failure.
  Variant objPropertySet;
  try {
    objPropertySet = propertySet(SeDokument, sPropertySet);
    objPropertySet.call("Item", sPropertyName).put("Value", sWert);
  } catch (const Failure&) {
    try {
      objPropertySet.call("Add", sPropertyName, sWert);
    } catch (const Failure& failure) {
      // Without a window the failure is dropped silently.
      if (!m_window) return;
      platform::MessageBoxRequest request;
      request.text = "E " + std::to_string(failure.code()) + " " + failure.description();
      request.buttons = platform::MessageButtons::Ok;
      m_window->showMessage(request);
    }
  }
}

std::string clsSEEigenschaften::firstNonEmpty(const Variant& SeDokument,
                                              std::initializer_list<Source> sources) const {
  // A missing property and an empty one look alike here, so both pass on to the next source; the
  // list order is the priority.
  for (const Source& source : sources) {
    std::string sWert = lieferePropertie(SeDokument, source.propertySet, source.propertyName);
    if (!sWert.empty()) return sWert;
  }
  return {};
}

std::string clsSEEigenschaften::liefereBenennung(const Variant& SeDokument) const {
  return firstNonEmpty(SeDokument, {{"Custom", "SAPDescription"}, {"Project", "ProjectName"}});
}

std::string clsSEEigenschaften::liefereDISNummer(const Variant& SeDokument) const {
  // A missing property leaves its place empty but keeps the separators, so the result holds at
  // least three spaces.
  return lieferePropertie(SeDokument, "Custom", "SAPType") + " " +
         text::right(lieferePropertie(SeDokument, "Custom", "SAPName"), 7) + " " +
         lieferePropertie(SeDokument, "Custom", "SAPPart") + " " +
         lieferePropertie(SeDokument, "Custom", "SAPVersion");
}

std::string clsSEEigenschaften::liefereMaterialNummer(const Variant& SeDokument) const {
  return firstNonEmpty(SeDokument, {{"Custom", "DRAWING-MARA-MATNR"},
                                    {"ProjectInformation", "DokumentNummer"},
                                    {"ProjectInformation", "Document Number"}});
}
