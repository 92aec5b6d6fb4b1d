#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <windows.h>

#include <oleauto.h>
#include <wtypes.h>

namespace solidedge::com {

// A BSTR freed when it goes, unless handed over with release().
class OwnedBstr {
 public:
  OwnedBstr() = default;
  explicit OwnedBstr(BSTR text) : m_text(text) {}
  OwnedBstr(OwnedBstr&& other) noexcept : m_text(other.release()) {}
  OwnedBstr& operator=(OwnedBstr&& other) noexcept {
    if (this != &other) {
      SysFreeString(m_text);
      m_text = other.release();
    }
    return *this;
  }
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  ~OwnedBstr() { SysFreeString(m_text); }

  BSTR get() const { return m_text; }
  // Hands the text over to the caller, who frees it.
  BSTR release() { return std::exchange(m_text, nullptr); }
  // For a BSTR out parameter: frees what is held and gives the place to write the new one.
  BSTR* receive() {
    SysFreeString(release());
    return &m_text;
  }

 private:
  BSTR m_text = nullptr;
};

// BSTRs of the program's UTF-8 texts, through the platform's one UTF-16 conversion.
std::string fromBstr(BSTR text);  // a null BSTR is the empty text
// A new BSTR holding the text. Throws std::bad_alloc.
OwnedBstr allocateBstr(std::string_view text);

}  // namespace solidedge::com
