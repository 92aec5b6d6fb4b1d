/*
 * Runs one value and one kind string at a time through pruefeWert and compares the verdict with
 * the table. Adding a case needs only a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/Functions.h"
#include "tests/common/CaseText.h"

struct ValueCase {
  const char* value;
  const char* kind;
  bool valid;
};

// Names each case in the test list by what it checks.
void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << sorvane_tests::caseText(c.value) << " as " << sorvane_tests::caseText(c.kind);
}

class PruefeWertTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(PruefeWertTable, ChecksTheKind) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(pruefeWert(c.value, c.kind), c.valid) << "'" << c.value << "' as " << c.kind;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PruefeWertTable,
    ::testing::Values(
        ValueCase{"anything", "", true}, ValueCase{"x", "Q", true}, ValueCase{"", "E", false},
        ValueCase{"   ", "E", false}, ValueCase{" a ", "e", true}, ValueCase{"1.5", "N", true},
        ValueCase{"-1e3", "N", true}, ValueCase{" 42 ", "N", true}, ValueCase{"+.5", "N", true},
        ValueCase{"+5", "NPI", true}, ValueCase{"\t7\t", "N", true}, ValueCase{"abc", "N", false},
        ValueCase{"", "N", false}, ValueCase{"inf", "N", false}, ValueCase{"nan", "N", false},
        ValueCase{"0x10", "N", false}, ValueCase{"1,5", "N", false}, ValueCase{"--1", "N", false},
        ValueCase{"0", "NP", false}, ValueCase{"0.1", "NP", true}, ValueCase{"0", "NPZ", true},
        ValueCase{"-0.1", "NPZ", false}, ValueCase{"3", "NI", true}, ValueCase{"-3", "NI", true},
        ValueCase{"3.5", "NI", false}, ValueCase{"3.0", "ni", true}, ValueCase{"1e10", "NI", false},
        ValueCase{"-2147483648", "NI", true}, ValueCase{"2147483647", "NI", true},
        ValueCase{"2147483600", "NPZI", true}, ValueCase{"2147483648", "NI", false},
        ValueCase{"-2147483649", "NI", false}, ValueCase{"0", "NPI", false}, ValueCase{"7", "NPI", true},
        ValueCase{"0", "NPZI", true}, ValueCase{"-1", "NPZI", false}, ValueCase{"x", "NPZI", false}));
