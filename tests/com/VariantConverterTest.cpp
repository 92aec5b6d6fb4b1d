#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which it needs.
#include <oleauto.h>

#include <functional>
#include <string>
#include <vector>

#include "edgesim/com/DispatchAdapter.h"
#include "solidedge/automation/Failure.h"
#include "solidedge/com/Bstr.h"
#include "solidedge/com/OwnedVariant.h"
#include "solidedge/com/VariantConverter.h"

namespace com_tests {
namespace {

using solidedge::Variant;
using solidedge::com::OwnedVariant;

// One callback serves each direction. A plain value mistaken for an object therefore shows up as a
// failure instead of passing unnoticed.
solidedge::com::VariantConverter noObjects() {
  return solidedge::com::VariantConverter(
      [](IDispatch*) -> solidedge::ObjectRef { throw solidedge::Failure(0, "no objects here"); },
      [](const solidedge::ObjectRef&) -> IDispatch* { throw solidedge::Failure(0, "no objects here"); });
}

// An object of another program: it counts its references and answers nothing but IUnknown's members.
class CountedObject final : public IDispatch {
 public:
  ULONG references() const { return m_references; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_references; }  // the test's own, on its stack
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

 private:
  ULONG m_references = 1;
};

SAFEARRAY* textArray(const std::vector<const wchar_t*>& texts, LONG lowerBound) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, lowerBound, static_cast<ULONG>(texts.size()));
  for (LONG index = 0; index < static_cast<LONG>(texts.size()); ++index) {
    LONG at = lowerBound + index;
    const solidedge::com::OwnedBstr text(SysAllocString(texts[static_cast<std::size_t>(index)]));
    SafeArrayPutElement(array, &at, text.get());  // puts a copy
  }
  return array;
}

// a(0 To 1, 0 To 2) As Long with a(i, j) = 10 * i + j.
SAFEARRAY* matrix() {
  // Each bound is an element count followed by a lower bound, so this means 2 rows and 3 columns,
  // both from 0.
  SAFEARRAYBOUND bounds[2] = {{2, 0}, {3, 0}};
  SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
  for (LONG i = 0; i < 2; ++i) {
    for (LONG j = 0; j < 3; ++j) {
      LONG indices[2] = {i, j};
      LONG value = 10 * i + j;
      SafeArrayPutElement(array, indices, &value);
    }
  }
  return array;
}

TEST(VariantConverterTest, IncomingVariantTypes) {
  struct Case {
    const char* name;
    std::function<void(VARIANT&)> fill;
    Variant expected;
  };
  // Static, so that the lambda can take its address without a capture and the BYREF case has a
  // target that stays valid.
  static LONG referenced = 42;
  const std::vector<Case> cases = {
      {"EMPTY", [](VARIANT&) {}, Variant()},
      {"NULL", [](VARIANT& v) { V_VT(&v) = VT_NULL; }, Variant()},
      {"missing argument",
       [](VARIANT& v) {
         // Automation marks an omitted optional argument with this error code, so it becomes
         // empty; the next case shows that other codes stay numbers.
         V_VT(&v) = VT_ERROR;
         V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
       },
       Variant()},
      {"ERROR",
       [](VARIANT& v) {
         V_VT(&v) = VT_ERROR;
         V_ERROR(&v) = E_FAIL;
       },
       Variant(std::int32_t{E_FAIL})},
      {"BOOL",
       [](VARIANT& v) {
         V_VT(&v) = VT_BOOL;
         V_BOOL(&v) = VARIANT_TRUE;
       },
       Variant(true)},
      {"I2",
       [](VARIANT& v) {
         V_VT(&v) = VT_I2;
         V_I2(&v) = -5;
       },
       Variant(std::int32_t{-5})},
      {"I4",
       [](VARIANT& v) {
         V_VT(&v) = VT_I4;
         V_I4(&v) = 2147483647;
       },
       Variant(std::int32_t{2147483647})},
      {"UI4 beyond Long",
       [](VARIANT& v) {
         V_VT(&v) = VT_UI4;
         // Above 2147483647 the value no longer fits a 32-bit integer, so a double is expected and
         // not -1.
         V_UI4(&v) = 4294967295u;
       },
       Variant(4294967295.0)},
      {"R4",
       [](VARIANT& v) {
         V_VT(&v) = VT_R4;
         // 1.5 is exact in single precision, so the comparison after widening can be exact too.
         V_R4(&v) = 1.5f;
       },
       Variant(1.5)},
      {"R8",
       [](VARIANT& v) {
         V_VT(&v) = VT_R8;
         V_R8(&v) = 0.297;
       },
       Variant(0.297)},
      {"DATE",
       [](VARIANT& v) {
         V_VT(&v) = VT_DATE;
         V_DATE(&v) = 45000.25;
       },
       Variant(45000.25)},
      {"CY",
       [](VARIANT& v) {
         V_VT(&v) = VT_CY;
         // Currency is an integer scaled by 10000: 12345 stands for 1.2345.
         V_CY(&v).int64 = 12345;
       },
       Variant(1.2345)},
      {"BSTR",
       [](VARIANT& v) {
         V_VT(&v) = VT_BSTR;
         // The two umlaut and sharp-s characters become two bytes each in UTF-8. The expected
         // literal is split before its last letter because "e" would be read as one more hex digit
         // of the escape.
         V_BSTR(&v) = SysAllocString(L"Gr\u00f6\u00dfe");
       },
       Variant("Gr\xc3\xb6\xc3\x9f"
               "e")},
      {"BYREF I4",
       [](VARIANT& v) {
         V_VT(&v) = VT_BYREF | VT_I4;
         V_I4REF(&v) = &referenced;
       },
       Variant(std::int32_t{42})},
      {"array of BSTR from 1",
       [](VARIANT& v) {
         V_VT(&v) = VT_ARRAY | VT_BSTR;
         // The lower bound is not kept: positions 1 and 2 become a plain list of two.
         V_ARRAY(&v) = textArray({L"a", L"b"}, 1);
       },
       Variant(Variant::List{"a", "b"})},
      {"two dimensions",
       [](VARIANT& v) {
         V_VT(&v) = VT_ARRAY | VT_I4;
         // The first index becomes the outer list, so each row is a list of its own.
         V_ARRAY(&v) = matrix();
       },
       Variant(Variant::List{Variant::List{0, 1, 2}, Variant::List{10, 11, 12}})},
  };
  const auto converter = noObjects();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh VARIANT, which the EMPTY case relies on because it fills in nothing.
    OwnedVariant value;
    c.fill(*value.get());
    // Caught inside the loop, so that one failing case is reported under its name and the rest
    // still run.
    try {
      const Variant converted = converter.toVariant(value.value());
      EXPECT_EQ(converted, c.expected) << converted.debugString();
    } catch (const solidedge::Failure& failure) {
      ADD_FAILURE() << solidedge::failureText(failure);
    }
  }
}

TEST(VariantConverterTest, AnUnsupportedTypeIsATypeMismatch) {
  OwnedVariant value;
  // VT_VECTOR belongs to property sets and is not valid in an Automation VARIANT.
  V_VT(value.get()) = VT_I1 | VT_VECTOR;
  try {
    noObjects().toVariant(value.value());
    FAIL() << "no failure";
  } catch (const solidedge::Failure& failure) {
    EXPECT_EQ(failure.code(), solidedge::codes::typeMismatch);
  }
}

TEST(VariantConverterTest, OutgoingValuesComeBackAsTheyWent) {
  const auto converter = noObjects();
  for (const Variant& value :
       {Variant(), Variant(false), Variant(std::int32_t{-7}), Variant(420.5), Variant("\xe2\x82\xac 5"),
        Variant(Variant::List{1, Variant::List{"x", true}, 2.5})}) {
    SCOPED_TRACE(value.debugString());
    OwnedVariant out;
    converter.toVARIANT(value, *out.get());
    EXPECT_EQ(converter.toVariant(out.value()), value);
  }
  // A round trip would also succeed if both directions shared the same mistake, so True is checked
  // in its raw form: 1 instead of -1 would fail here.
  OwnedVariant flag;
  converter.toVARIANT(Variant(true), *flag.get());
  EXPECT_EQ(V_VT(flag.get()), VT_BOOL);
  EXPECT_EQ(V_BOOL(flag.get()), VARIANT_TRUE) << "True is -1 at the COM boundary";
}

// EdgeSim's converter refuses objects of other programs; what the conversion referenced is let go all the
// same, as an object is taken in both forms.
TEST(VariantConverterTest, AnObjectTheConverterRefusesIsReleased) {
  const struct {
    const char* name;
    solidedge::com::VariantConverter converter;
  } converters[] = {{"EdgeSim's", edgesim::com::DispatchAdapter::converter(nullptr)},
                    {"one without objects", noObjects()}};
  for (const auto& [name, converter] : converters) {
    for (const VARTYPE type : {VT_UNKNOWN, VT_DISPATCH}) {
      SCOPED_TRACE(std::string(name) + ", VARIANT type " + std::to_string(type));
      CountedObject foreign;
      {
        OwnedVariant value;
        V_VT(value.get()) = type;
        if (type == VT_UNKNOWN)
          V_UNKNOWN(value.get()) = &foreign;  // the VARIANT's reference, given up when it goes
        else
          V_DISPATCH(value.get()) = &foreign;
        foreign.AddRef();
        EXPECT_THROW(converter.toVariant(value.value()), solidedge::Failure);
      }
      EXPECT_EQ(foreign.references(), 1u);
    }
  }
}

TEST(VariantConverterTest, AnOwnedVariantHandsItsValueOverOnce) {
  CountedObject object;
  OwnedVariant first;
  V_VT(first.get()) = VT_DISPATCH;
  V_DISPATCH(first.get()) = &object;
  object.AddRef();
  {
    OwnedVariant second(std::move(first));
    EXPECT_EQ(V_VT(&first.value()), VT_EMPTY);
    VARIANT handed = second.release();
    EXPECT_EQ(V_VT(&second.value()), VT_EMPTY);
    EXPECT_EQ(object.references(), 2u);
    VariantClear(&handed);
  }
  first.clear();
  EXPECT_EQ(object.references(), 1u);
}

}  // namespace
}  // namespace com_tests
