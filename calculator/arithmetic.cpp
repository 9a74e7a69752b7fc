// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/arithmetic.h"

#include <cmath>
#include <limits>

#include "runtime/exceptions.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculation needs the 80-bit extended format (64-bit significand)");

double ApplyOperator(char op, double accumulator, double operand) {
    const long double a = accumulator;
    const long double b = operand;
    long double r;
    switch (op) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; break;
        case '/':
            if (b == 0) {
                if (a == 0) throw EInvalidOp();
                throw EZeroDivide();
            }
            r = a / b;
            break;
        default: return operand;
    }
    const double stored = static_cast<double>(r);
    if (std::isinf(stored)) throw EOverflow();
    if (std::isnan(stored)) throw EInvalidOp();
    return stored;
}
