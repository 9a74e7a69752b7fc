// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Runs the tests of a test program. On a continuous-integration machine (CI=true in the
// environment) a test that skips fails the run: such a machine is set up with root and
// the test locales, so a skip there means coverage lost without anybody seeing it.
// Elsewhere a skip stays a skip (a developer without the locales, or not root).

#include <gtest/gtest.h>

// Whether the tests run on a CI machine.
bool OnCiMachine();

// In place of GTEST_SKIP(): skips the test (`PULTINO_SKIP() << "why";`), or on a CI
// machine fails it with the same words. A plain skip would reach ctest as a skip,
// which it never counts as a failure.
#define PULTINO_SKIP()                                                                                           \
    return GTEST_MESSAGE_(OnCiMachine() ? "Skipped, and on a CI machine (CI=true) no test may skip" : "Skipped", \
                          OnCiMachine() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip)

// RUN_ALL_TESTS, with that rule for any test that skipped all the same; the program's
// exit status.
int RunAllTests();
