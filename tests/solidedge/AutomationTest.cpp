#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ServiceError.h"
#include "solidedge/SkipOnFailure.h"
#include "solidedge/automation/Automation.h"
#include "solidedge/automation/ObjectModelIds.h"
#include "tests/common/Failures.h"

using solidedge::Args;
using solidedge::Failure;
using solidedge::Member;
using solidedge::Variant;
using sorvane_tests::failureCode;
namespace codes = solidedge::codes;

namespace {

// Swap(a, b) exchanges its by-reference arguments; Open(Filename) gives back its file name.
class ProbeObject : public solidedge::Object {
 public:
  // Property reads take the same path as method calls, so both fail alike on an unknown name.
  Variant get(const Member& member, Args& args) override { return call(member, args); }
  void put(const Member&, const Variant&, Args&) override {}
  Variant call(const Member& member, Args& args) override {
    if (member.is("Swap")) {
      // Held aside so that argument 1 receives the original value after argument 0 has been
      // overwritten.
      Variant first = args.at(0);
      args.setResult(0, args.at(1));
      args.setResult(1, first);
      return {};
    }
    // Accepts the file name at position 0 or under its name.
    if (member.is("Open")) return args.at(0, "Filename");
    throw Failure(codes::memberNotFound, "Unknown name");
  }
  std::vector<Variant> items() override { return {}; }
};

}  // namespace

TEST(VariantTest, CoercesAsAutomationDoes) {
  // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
  EXPECT_EQ(Variant(2.5).asInt(), 2);
  EXPECT_EQ(Variant(3.5).asInt(), 4);
  EXPECT_EQ(Variant(-2.5).asInt(), -2);
  EXPECT_EQ(Variant(" 42 ").asInt(), 42);
  EXPECT_EQ(Variant("00").asInt(), 0);
  // A text reads as a number by the same rule as everywhere in the program: a sign is part of it.
  EXPECT_EQ(Variant("+5").asInt(), 5);
  EXPECT_EQ(Variant("\t-1e2 ").asDouble(), -100.0);
  // True is -1 as a number, and an empty Variant counts as 0 or as empty text.
  EXPECT_EQ(Variant(true).asInt(), -1);
  EXPECT_EQ(Variant().asInt(), 0);
  EXPECT_TRUE(Variant("true").asBool());
  EXPECT_FALSE(Variant("False").asBool());
  // A numeric text is judged by its value, so "0" is false although it is not the word.
  EXPECT_FALSE(Variant("0").asBool());
  EXPECT_TRUE(Variant(std::int32_t{7}).asBool());
  EXPECT_EQ(Variant(true).asText(), "True");
  EXPECT_EQ(Variant(2.5).asText(), "2.5");
  EXPECT_EQ(Variant(std::int32_t{-3}).asText(), "-3");
  EXPECT_EQ(Variant().asText(), "");
  EXPECT_EQ(Variant().asObject(), nullptr);
}

TEST(VariantTest, RefusedCoercionsFailWithTheirCodes) {
  auto object = Variant(std::make_shared<ProbeObject>());
  // Empty text is refused, unlike the empty Variant, which gives 0.
  EXPECT_EQ(failureCode([] { (void)Variant("").asInt(); }), codes::typeMismatch);
  EXPECT_EQ(failureCode([] { (void)Variant("12a").asInt(); }), codes::typeMismatch);
  EXPECT_EQ(failureCode([] { (void)Variant("abc").asBool(); }), codes::typeMismatch);
  // "nan" and "inf" are no numbers, so no truth value either.
  for (const char* notANumber : {"nan", "inf", "-inf", "+-5", "0x10"}) {
    EXPECT_EQ(failureCode([&] { (void)Variant(notANumber).asBool(); }), codes::typeMismatch) << notANumber;
    EXPECT_EQ(failureCode([&] { (void)Variant(notANumber).asDouble(); }), codes::typeMismatch) << notANumber;
  }
  // 3e10 lies beyond the 32-bit limit of 2147483647. A floating-point value out of range is an
  // overflow, whereas the text "inf" above is a type mismatch.
  EXPECT_EQ(failureCode([] { (void)Variant(3e10).asInt(); }), codes::overflow);
  EXPECT_EQ(failureCode([] { (void)Variant(std::numeric_limits<double>::infinity()).asInt(); }),
            codes::overflow);
  EXPECT_EQ(failureCode([&] { (void)object.asText(); }), codes::typeMismatch);
  EXPECT_EQ(failureCode([] { (void)Variant(std::int32_t{1}).asObject(); }), codes::typeMismatch);
}

TEST(VariantTest, ObjectsCompareByIdentity) {
  auto probe = std::make_shared<ProbeObject>();
  EXPECT_EQ(Variant(probe), Variant(probe));
  // Another probe of the same class is still a different object.
  EXPECT_FALSE(Variant(probe) == Variant(std::make_shared<ProbeObject>()));
  EXPECT_TRUE(Variant(solidedge::ObjectRef{}).isNothing());
}

TEST(DispatchTest, ByReferenceArgumentsReceiveWhatTheCalleeWrote) {
  Variant object(std::make_shared<ProbeObject>());
  Variant first(std::int32_t{1});
  Variant second("x");
  object.call("Swap", solidedge::byRef(first), solidedge::byRef(second));
  // The types change places too: the variable that held a number now holds text.
  EXPECT_EQ(first, Variant("x"));
  EXPECT_EQ(second, Variant(std::int32_t{1}));
}

TEST(DispatchTest, NamedArgumentsAreFoundByNameWithoutRegardToCase) {
  Variant object(std::make_shared<ProbeObject>());
  EXPECT_EQ(object.call("Open", solidedge::named("Filename", "/a.dft")).asText(), "/a.dft");
  EXPECT_EQ(object.call("open", solidedge::named("FILENAME", "/b.dft")).asText(), "/b.dft");
  EXPECT_EQ(object.call("Open", "/c.dft").asText(), "/c.dft");
  // An argument under an unknown name is reported rather than taken by its position.
  EXPECT_EQ(failureCode([&] { object.call("Open", solidedge::named("Path", "/d.dft")); }),
            codes::paramNotFound);
}

TEST(DispatchTest, CallsThroughAnEmptyReferenceFailWith91) {
  // An empty Variant and a null object reference behave alike in call, get and put. A number is
  // different: it holds a value that is no object and gets its own code below.
  for (const Variant& none : {Variant(), Variant(solidedge::ObjectRef{})}) {
    try {
      none.call("Close", false);
      // Without this, a call that raises nothing would pass the test unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), 91);
      EXPECT_EQ(failure.description(), "Object variable or With block variable not set");
      EXPECT_EQ(solidedge::failureText(failure), "91 / Object variable or With block variable not set");
    }
    EXPECT_EQ(failureCode([&] { none.get(solidedge::ids::documents::Count); }), 91);
    EXPECT_EQ(failureCode([&] { none.put(solidedge::ids::application::WindowState, std::int32_t{2}); }), 91);
  }
  EXPECT_EQ(failureCode([] { Variant(std::int32_t{5}).call("Close"); }), codes::objectRequired);
}

TEST(DispatchTest, IgnoreFailureRunsTheStatementAndSwallowsOnlyItsFailure) {
  bool ran = false;
  EXPECT_TRUE(solidedge::ignoreFailure([&] { ran = true; }));
  EXPECT_TRUE(ran);
  // False tells the caller that the statement failed; the optional second argument receives the
  // failure itself.
  EXPECT_FALSE(solidedge::ignoreFailure([] { Variant().call(solidedge::ids::draft::Activate); }));
  std::int32_t handed = 0;
  EXPECT_FALSE(solidedge::ignoreFailure([] { Variant().call(solidedge::ids::draft::Activate); },
                                        [&](const Failure& failure) { handed = failure.code(); }));
  EXPECT_EQ(handed, codes::objectNotSet);
  // A failed platform service is no automation failure: it passes.
  EXPECT_THROW(solidedge::ignoreFailure([] { throw platform::ServiceError(53, "File not found"); }),
               platform::ServiceError);
}

TEST(DispatchTest, SkipOnFailureSkipsBothKindsOfFailureAndNothingElse) {
  EXPECT_TRUE(solidedge::skipOnFailure([] {}));
  EXPECT_FALSE(solidedge::skipOnFailure([] { Variant().call(solidedge::ids::draft::Activate); }));
  EXPECT_FALSE(solidedge::skipOnFailure([] { throw platform::ServiceError(70, "Permission denied"); }));
  // A logic error has to stay visible, so it passes through even this wider guard.
  EXPECT_THROW(solidedge::skipOnFailure([] { throw std::logic_error("a fault of the program"); }),
               std::logic_error);
}

// A member that an object's kind lacks reads as none, by dispatch number and by name; any other failure of
// the member is a failure.
TEST(DispatchTest, UnlessMissingTakesOnlyAMissingMemberAsNone) {
  const Variant probe(std::make_shared<ProbeObject>());
  EXPECT_EQ(solidedge::unlessMissing([&] { return probe.call("Open", "a.dft").asText(); }), "a.dft");
  EXPECT_EQ(solidedge::unlessMissing([&] { return probe.get("Text"); }), std::nullopt);
  for (const std::int32_t missing : {codes::memberNotFound, codes::unknownName})
    EXPECT_EQ(solidedge::unlessMissing([&]() -> int { throw Failure(missing, "no such member"); }),
              std::nullopt);
  for (const std::int32_t other : {codes::fail, codes::paramNotFound, codes::typeMismatch})
    EXPECT_EQ(
        failureCode([&] { solidedge::unlessMissing([&]() -> int { throw Failure(other, "refused"); }); }),
        other);
  EXPECT_EQ(failureCode([] { solidedge::unlessMissing([] { return Variant().get("Text"); }); }),
            codes::objectNotSet);
}
