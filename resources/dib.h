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
