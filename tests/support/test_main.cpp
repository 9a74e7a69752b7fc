// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Entry point of the tests without widgets.

#include <gtest/gtest.h>

#include "tests/support/skips_fail_in_ci.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RunAllTests();
}
