// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the fuzz targets share: a check that aborts with a message the fuzzer keeps, and
// the German settings every target runs under (the program's settings without a locale).

#include <cstdio>
#include <cstdlib>

#include "runtime/regional_settings.h"

#define FUZZ_CHECK(condition, ...)                                                             \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::fprintf(stderr, __VA_ARGS__);                                                 \
            std::fprintf(stderr, "\n");                                                        \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

inline const FormatSettings& German() {
    static const FormatSettings settings = GermanFormatSettings();
    return settings;
}
