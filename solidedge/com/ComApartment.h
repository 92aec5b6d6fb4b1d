#pragma once

#include <chrono>

#include <windows.h>

#include <objidl.h>
#include <wrl/client.h>

#include "solidedge/automation/BusyRetry.h"

namespace solidedge::com {

struct ComOptions {
  // How long a call that the busy application rejects is tried again before it fails.
  std::chrono::milliseconds busyLimit = std::chrono::seconds(60);
  std::chrono::milliseconds busyPause = std::chrono::milliseconds(100);
};

// COM on the thread that creates it: OLE initialised single-threaded, with the program's message filter.
// Every COM object of the program holds it, so COM is released only after the last of them.
class ComApartment {
 public:
  explicit ComApartment(ComOptions options = {});  // throws Failure when OLE cannot be initialised
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  const BusyRetry& busyRetry() const { return m_busyRetry; }

 private:
  BusyRetry m_busyRetry;
  Microsoft::WRL::ComPtr<IMessageFilter> m_filter;
  Microsoft::WRL::ComPtr<IMessageFilter> m_previousFilter;
};

}  // namespace solidedge::com
