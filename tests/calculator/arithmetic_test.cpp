// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// One operation of the chain: results, the three arithmetic errors, and the extended
// precision of the intermediate result.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "calculator/arithmetic.h"
#include "runtime/exceptions.h"

namespace {

struct ResultCase {
    char op;
    double accumulator;
    double operand;
    double expected;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << "'" << c.op << "' " << c.accumulator << ", " << c.operand;
}

class ApplyOperatorResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ApplyOperatorResult, GivesTheRoundedResult) {
    const ResultCase& c = GetParam();
    const double r = ApplyOperator(c.op, c.accumulator, c.operand);
    EXPECT_EQ(r, c.expected) << "'" << c.op << "' " << c.accumulator << ", " << c.operand;
    EXPECT_EQ(std::signbit(r), std::signbit(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Operations, ApplyOperatorResult,
                         ::testing::Values(
                             // A blank starts a chain: the operand, whatever the accumulator held.
                             ResultCase{' ', 123.0, 17.0, 17.0}, ResultCase{' ', 5.0, 0.0, 0.0},
                             ResultCase{' ', 1e300, -2.5, -2.5}, ResultCase{'+', 12.0, 5.0, 17.0},
                             ResultCase{'+', 0.1, 0.2, 0.30000000000000004}, ResultCase{'-', 12.0, 5.0, 7.0},
                             ResultCase{'-', 5.0, 7.5, -2.5}, ResultCase{'*', 17.0, 2.0, 34.0},
                             ResultCase{'*', -3.0, 0.5, -1.5}, ResultCase{'/', 1.0, 3.0, 1.0 / 3.0},
                             ResultCase{'/', 2.0, 3.0, 2.0 / 3.0}, ResultCase{'/', 5.0, 2.0, 2.5},
                             ResultCase{'/', 0.0, 7.0, 0.0},
                             // Close to the top of the range, but rounding back to the largest double.
                             ResultCase{'+', DBL_MAX, 1.0, DBL_MAX},
                             // Too small for a double: silently a tiny double or 0, never an error.
                             ResultCase{'*', 1e-200, 1e-200, 0.0}, ResultCase{'/', 1e-300, 1e300, 0.0},
                             ResultCase{'*', DBL_MIN, 0.5, DBL_MIN / 2}));

template <class Error>
std::string MessageOf(char op, double accumulator, double operand) {
    try {
        ApplyOperator(op, accumulator, operand);
    } catch (const Error& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return std::string("wrong error: ") + e.what();
    }
    return "no error";
}

TEST(ApplyOperatorErrors, NonZeroDividedByZeroIsADivisionByZero) {
    for (double a : {5.0, -5.0, 1e-300, DBL_MAX}) {
        for (double zero : {0.0, -0.0}) {
            EXPECT_EQ(MessageOf<EZeroDivide>('/', a, zero), "Gleitkommadivision durch Null") << a << " / " << zero;
        }
    }
}

TEST(ApplyOperatorErrors, ZeroDividedByZeroIsAnInvalidOperation) {
    for (double a : {0.0, -0.0}) {
        for (double zero : {0.0, -0.0}) {
            EXPECT_EQ(MessageOf<EInvalidOp>('/', a, zero), "Ung\xFCltige Gleitkommaoperation") << a << " / " << zero;
        }
    }
}

TEST(ApplyOperatorErrors, AResultBeyondTheRangeOfADoubleIsAnOverflow) {
    struct Case {
        char op;
        double a, b;
    };
    for (const Case& c : {Case{'*', 1e200, 1e200}, Case{'+', DBL_MAX, DBL_MAX}, Case{'-', -DBL_MAX, DBL_MAX},
                          Case{'/', 1e300, 1e-300}, Case{'*', -1e308, 10.0}}) {
        EXPECT_EQ(MessageOf<EOverflow>(c.op, c.a, c.b), "Gleitkomma\xFC"
                                                        "berlauf")
            << c.a << " " << c.op << " " << c.b;
    }
}

TEST(ApplyOperatorErrors, AllThreeAreMathErrors) {
    EXPECT_THROW(ApplyOperator('/', 1, 0), EMathError);
    EXPECT_THROW(ApplyOperator('/', 0, 0), EMathError);
    EXPECT_THROW(ApplyOperator('*', 1e300, 1e300), EMathError);
}

// The sum is formed with a 64-bit significand and rounded once more to double when it
// is stored: 1 + (2^-53 + 2^-64) becomes 1 + 2^-53 in extended precision, a tie that
// rounds to 1. Plain double arithmetic rounds the sum up to 1 + 2^-52 instead.
TEST(ApplyOperatorPrecision, EachStepIsComputedWithA64BitSignificand) {
    const double x = std::ldexp(1.0, -53) + std::ldexp(1.0, -64);
    const double sum = ApplyOperator('+', 1.0, x);
    EXPECT_EQ(ApplyOperator('-', sum, 1.0), 0.0);

    volatile double plainSum = 1.0;
    plainSum = plainSum + x;
    volatile double plainDifference = plainSum - 1.0;
    EXPECT_EQ(plainDifference, std::ldexp(1.0, -52));
}

}  // namespace
