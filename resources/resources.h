// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's built-in resources, embedded into the binary at build time.

#include <cstddef>
#include <optional>
#include <string_view>

struct ResourceBlob {
    const unsigned char* Data = nullptr;
    std::size_t Size = 0;
};

// Bitmap resources by numeric id, stored as device-independent bitmaps without a file
// header: 100..109 the digits 0..9, 110 blank, 111 decimal point, 112 minus, 113 colon.
std::optional<ResourceBlob> FindBitmapResource(int id);

// Named resources: "CLOCKGLYPH" and "GLOBEGLYPH" (32 x 16, 4 bits per pixel, two 16 x 16
// images side by side) and "MAINICON" (the 32 x 32 true-colour program icon, as a DIB).
std::optional<ResourceBlob> FindNamedResource(std::string_view name);
