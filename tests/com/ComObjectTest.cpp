#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "solidedge/automation/Automation.h"
#include "solidedge/com/ComObject.h"
#include "tests/com/InProcessDispatch.h"

namespace com_tests {
namespace {

using Microsoft::WRL::ComPtr;
using solidedge::Failure;
using solidedge::Variant;

// An IDispatch of this process that answers each kind of put with the HRESULT it is given and records the
// flags of every call; any name has DISPID 1.
class ScriptedDispatch : public InProcessDispatch {
 public:
  HRESULT putAnswer = S_OK;
  HRESULT putRefAnswer = S_OK;
  HRESULT getAnswer = S_OK;
  std::vector<WORD> flags;

  ScriptedDispatch() : InProcessDispatch(1) {}

  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD given, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    flags.push_back(given);
    if (given & DISPATCH_PROPERTYPUTREF) return putRefAnswer;
    if (given & DISPATCH_PROPERTYPUT) return putAnswer;
    return getAnswer;
  }
};

class ComObjectTest : public ::testing::Test {
 protected:
  ComObjectTest()
      : apartment(std::make_shared<solidedge::com::ComApartment>(solidedge::com::ComOptions{})),
        servant(new ScriptedDispatch) {
    ComPtr<IDispatch> dispatch;
    dispatch.Attach(servant);
    object = Variant(solidedge::ObjectRef(std::make_shared<solidedge::com::ComObject>(
        apartment, std::make_shared<solidedge::MemberNames>(), dispatch)));
    // A second object of its own kind to put into the first.
    ComPtr<IDispatch> other;
    other.Attach(new ScriptedDispatch);
    value = Variant(solidedge::ObjectRef(std::make_shared<solidedge::com::ComObject>(
        apartment, std::make_shared<solidedge::MemberNames>(), other)));
  }

  std::shared_ptr<solidedge::com::ComApartment> apartment;  // first, so that it goes last
  ScriptedDispatch* servant;                                // owned by `object`
  Variant object;
  Variant value;
};

TEST_F(ComObjectTest, AnObjectPutFallsBackToAPlainPutOnlyWhereTheServerHasNoPutByReference) {
  struct Case {
    const char* what;
    HRESULT putRefAnswer;
    std::vector<WORD> calls;
    HRESULT failure;
  };
  const std::vector<Case> cases{
      {"taken by reference", S_OK, {DISPATCH_PROPERTYPUTREF}, S_OK},
      {"not implemented", E_NOTIMPL, {DISPATCH_PROPERTYPUTREF, DISPATCH_PROPERTYPUT}, S_OK},
      {"no such member", DISP_E_MEMBERNOTFOUND, {DISPATCH_PROPERTYPUTREF, DISPATCH_PROPERTYPUT}, S_OK},
      {"another failure", DISP_E_TYPEMISMATCH, {DISPATCH_PROPERTYPUTREF}, DISP_E_TYPEMISMATCH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    servant->flags.clear();
    servant->putRefAnswer = c.putRefAnswer;
    HRESULT failed = S_OK;
    try {
      object.put("Background", value);
    } catch (const Failure& failure) {
      failed = static_cast<HRESULT>(failure.code());
    }
    EXPECT_EQ(failed, c.failure);
    EXPECT_EQ(servant->flags, c.calls);
  }
  servant->flags.clear();
  object.put("Name", "text");
  EXPECT_EQ(servant->flags, std::vector<WORD>{DISPATCH_PROPERTYPUT}) << "a value is never put by reference";
}

TEST_F(ComObjectTest, ACodeWithoutDescriptionOrSystemTextIsShownInHex) {
  servant->getAnswer = static_cast<HRESULT>(0x800A0035);
  try {
    object.get("Name");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(solidedge::failureText(failure), "-2146828235 / error 0x800A0035");
  }
}

}  // namespace
}  // namespace com_tests
