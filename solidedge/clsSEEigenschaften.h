#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/Services.h"
#include "solidedge/automation/Automation.h"

// Reads and writes named properties of an open Solid Edge document (draft, part or assembly), and reads
// the business values that live under several property names. No operation passes a failure on.
class clsSEEigenschaften {
 public:
  explicit clsSEEigenschaften(const platform::Services& services);

  // The value as text; empty when the set, the property or a text form of its value is missing.
  std::string lieferePropertie(const solidedge::Variant& SeDokument, const std::string& sPropertySet,
                               const std::string& sPropertyName) const;
  // Sets the property, else adds it; when both fail the user is told in a message box (OK only).
  void schreibePropertie(const solidedge::Variant& SeDokument, const std::string& sPropertySet,
                         const std::string& sPropertyName, const std::string& sWert) const;

  std::string liefereBenennung(const solidedge::Variant& SeDokument) const;
  std::string liefereDISNummer(const solidedge::Variant& SeDokument) const;  // never empty
  std::string liefereMaterialNummer(const solidedge::Variant& SeDokument) const;

 private:
  struct Source {
    const char* propertySet;
    const char* propertyName;
  };
  std::string firstNonEmpty(const solidedge::Variant& SeDokument,
                            std::initializer_list<Source> sources) const;

  std::shared_ptr<platform::Toolkit> m_window;
};
