// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The locales the number texts are tried under: the C locale, the German one the
// program is written for, and two whose own decimal separator is the point. Each is
// built by scripts/install-deps.sh test. Name the cases with LocaleCaseName
// (tests/support/test_names.h).

#include <gtest/gtest.h>

inline auto DecimalLocales() { return ::testing::Values("C", "de_DE.UTF-8", "en_US.UTF-8", "en_GB.UTF-8"); }
