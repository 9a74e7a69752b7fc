// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writes pictures as device-independent bitmaps, laid out byte by byte (little endian).

#include <cstdint>
#include <vector>

#include "picture.h"

namespace resgen {

// 4 bits per pixel, bottom-up, with the sixteen-colour palette.
std::vector<std::uint8_t> WriteDib4(const IndexedPicture& picture, std::int32_t xPixelsPerMetre,
                                    std::int32_t yPixelsPerMetre);

// 24 bits per pixel, bottom-up, no colour table.
std::vector<std::uint8_t> WriteDib24(const RgbPicture& picture);

// The same DIB with a bitmap file header in front, so that image viewers open it.
std::vector<std::uint8_t> WrapAsBmpFile(const std::vector<std::uint8_t>& dib);

}  // namespace resgen
