#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "edgesim/com/CallBoundary.h"
#include "solidedge/automation/Failure.h"
#include "solidedge/com/Bstr.h"

namespace com_tests {
namespace {

using edgesim::com::guarded;
using edgesim::com::InvokeReport;
using solidedge::Failure;

// What a COM method of EdgeSim answers for what its body throws: in Invoke, with the EXCEPINFO a client
// reads; elsewhere, without.
TEST(CallBoundaryTest, EveryExceptionBecomesAnHresult) {
  const struct {
    const char* name;
    std::function<void()> raise;
    HRESULT invoke;
    WORD code;
    SCODE scode;
    const char* description;
    HRESULT elsewhere;
  } cases[] = {
      {"application failure", [] { throw Failure(13, "Type mismatch"); }, DISP_E_EXCEPTION, 13, 0,
       "Type mismatch", E_FAIL},
      {"HRESULT failure", [] { throw Failure(E_INVALIDARG, "bad argument"); }, DISP_E_EXCEPTION, 0,
       E_INVALIDARG, "bad argument", E_INVALIDARG},
      {"busy", [] { throw Failure(solidedge::codes::callRejected, "busy"); }, RPC_E_CALL_REJECTED, 0, 0,
       nullptr, RPC_E_CALL_REJECTED},
      {"out of memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY, 0, 0, nullptr, E_OUTOFMEMORY},
      {"standard exception", [] { throw std::runtime_error("broken"); }, DISP_E_EXCEPTION, 0, E_FAIL,
       "broken", E_FAIL},
      {"anything else", [] { throw 42; }, E_UNEXPECTED, 0, 0, nullptr, E_UNEXPECTED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXCEPINFO exception{};
    EXPECT_EQ(guarded(InvokeReport{&exception},
                      [&]() -> HRESULT {
                        c.raise();
                        return S_OK;
                      }),
              c.invoke);
    const solidedge::com::OwnedBstr source(exception.bstrSource);
    const solidedge::com::OwnedBstr description(exception.bstrDescription);
    EXPECT_EQ(exception.wCode, c.code);
    EXPECT_EQ(exception.scode, c.scode);
    if (c.description) {
      EXPECT_EQ(solidedge::com::fromBstr(source.get()), "EdgeSim");
      EXPECT_EQ(solidedge::com::fromBstr(description.get()), c.description);
    } else {
      EXPECT_EQ(description.get(), nullptr);
    }
    EXPECT_EQ(guarded([&]() -> HRESULT {
                c.raise();
                return S_OK;
              }),
              c.elsewhere);
  }
}

TEST(CallBoundaryTest, InvokeWithoutExceptionInfoStillFails) {
  EXPECT_EQ(guarded(InvokeReport{}, []() -> HRESULT { throw Failure(13, "Type mismatch"); }),
            DISP_E_EXCEPTION);
  EXPECT_EQ(guarded(InvokeReport{}, []() -> HRESULT { throw Failure(E_INVALIDARG, "bad"); }), E_INVALIDARG);
  EXPECT_EQ(guarded([] { return S_FALSE; }), S_FALSE);
}

}  // namespace
}  // namespace com_tests
