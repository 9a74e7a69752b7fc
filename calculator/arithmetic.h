// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One operation of the chain calculation.

// Applies `op` ('+', '-', '*', '/', or ' ' to start a chain with the operand) with a
// 64-bit significand and rounds the result to double. Throws EZeroDivide for x/0 with
// x not 0, EInvalidOp for 0/0 and EOverflow for a result beyond the range of a double;
// the caller's accumulator is then untouched.
double ApplyOperator(char op, double accumulator, double operand);
