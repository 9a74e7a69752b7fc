// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Decoder for device-independent bitmaps as stored in resources: an information header,
// an optional colour table and the pixel rows, with no file header in front.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct DibImage {
    int Width = 0;
    int Height = 0;
    // 0xAARRGGBB, always opaque, top row first.
    std::vector<std::uint32_t> Pixels;
    // Colour-table index of each pixel for palettised images, top row first; else empty.
    std::vector<std::uint8_t> Indexes;
};

// Uncompressed 4, 8, 24 and 32 bits per pixel, stored bottom-up or top-down. Every size
// and offset in the header is checked against `size`; a truncated or malformed blob
// yields std::nullopt and is never read past its end.
std::optional<DibImage> DecodeDib(const unsigned char* data, std::size_t size);

// The same in two steps, for a caller that has the pixel memory already (an image of
// the toolkit's): the checked header, then the pixels straight into rows of its own.
struct DibLayout {
    int Width = 0;
    int Height = 0;
    unsigned BitsPerPixel = 0;
    bool TopDown = false;
    std::size_t PixelsAt = 0;  // offset of the first stored row
    std::size_t Stride = 0;    // bytes a stored row
    // 0xAARRGGBB by index for palettised images (entries the table lacks are black).
    std::uint32_t Palette[256] = {};
};
std::optional<DibLayout> ReadDibLayout(const unsigned char* data, std::size_t size);
// Writes Height rows of Width pixels (0xAARRGGBB, opaque, top row first), each row
// `rowPixels` apart; `data` is the blob the layout was read from.
void DecodeDibPixels(const unsigned char* data, const DibLayout& layout, std::uint32_t* pixels, std::size_t rowPixels);
