// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writes pictures as PNG files: 8-bit RGBA, the image data deflated by zlib at its
// strongest level, with whichever row filter gives the smallest file.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture.h"

namespace resgen {

// A picture with transparency, 0xAARRGGBB per pixel, top row first.
struct RgbaPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    RgbaPicture(int width, int height, std::uint32_t fill = 0)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width * height), fill) {}
    std::uint32_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

// The checksum of the PNG chunks (CRC-32, ISO 3309).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

std::vector<std::uint8_t> WritePng(const RgbaPicture& picture);

// The picture at size x size, fully opaque, each new pixel the area-weighted mean of
// the pixels it covers. Whole enlargements keep every pixel a sharp solid square;
// reductions and other enlargements blend only where a new pixel straddles old ones.
RgbaPicture Resample(const RgbPicture& picture, int size);

}  // namespace resgen
