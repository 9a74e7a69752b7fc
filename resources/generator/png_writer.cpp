// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace resgen {
namespace {

// Builds the lookup table for the table-driven CRC: entry n is what remains after shifting byte n
// through eight steps of the reflected CRC-32 division, so Crc32 can consume a whole byte per
// lookup.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// PNG stores multi-byte integers most significant byte first, so a width of 288 (0x120) goes out
// as 00 00 01 20.
void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// Length, type, data, and the CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    // The length counts only the data bytes, not the type or the CRC; typeAt marks where the type
    // starts, so the CRC covers type and data exactly as they lie in out.
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// Forces alpha to 0xFF whatever the top byte held, so every resampled pixel is fully opaque.
std::uint32_t Opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

// The scan lines as PNG stores them: each row its filter type byte and its bytes, here
// every row with the same filter (0 none, 1 sub, 2 up, 3 average, 4 Paeth).
std::vector<std::uint8_t> FilteredRows(const RgbaPicture& picture, std::uint8_t filter) {
    const std::size_t stride = 4 * static_cast<std::size_t>(picture.Width);
    std::vector<std::uint8_t> raw;
    raw.reserve(stride * static_cast<std::size_t>(picture.Height));
    // Unpacks 0xAARRGGBB into the byte order PNG expects for RGBA: R, G, B, then A.
    for (std::uint32_t p : picture.Pixels)
        raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                               static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    std::vector<std::uint8_t> rows;
    rows.reserve(raw.size() + static_cast<std::size_t>(picture.Height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.Height); ++y) {
        rows.push_back(filter);
        const std::uint8_t* row = raw.data() + y * stride;
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // a, b and c are the same channel's byte in the pixel to the left, above and
            // above-left; positions outside the picture count as 0, which is also what the decoder
            // assumes.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = above ? above[i] : 0;
            const int c = above && i >= 4 ? above[i - 4] : 0;
            int predicted = 0;
            switch (filter) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: {
                    // Paeth picks whichever of a, b and c is nearest to a + b - c, preferring a
                    // and then b on ties; for a = 10, b = 20, c = 15 this gives pa = 5, pb = 5, pc
                    // = 0, so c.
                    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default: break;
            }
            // The narrowing cast keeps the difference modulo 256, which is how the decoder adds it
            // back.
            rows.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
    }
    return rows;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
    // compressBound is zlib's worst case for this input, so compress2 cannot run out of room; it
    // then shrinks size to the bytes actually written, and its zlib-wrapped stream is the form
    // IDAT holds.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress the icon");
    out.resize(size);
    return out;
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    // Inverting on entry and on exit lets a caller continue a checksum by passing the previous
    // result as crc; the default of 0 starts a fresh one.
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<std::uint8_t> WritePng(const RgbaPicture& picture) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<std::uint8_t> header;
    PutBigEndian32(header, static_cast<std::uint32_t>(picture.Width));
    PutBigEndian32(header, static_cast<std::uint32_t>(picture.Height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);

    std::vector<std::uint8_t> best;
    // Each trial applies one filter to every row; all five are compressed and the smallest kept,
    // and a tie keeps the lower filter number because only a strictly smaller result replaces
    // best.
    for (std::uint8_t filter = 0; filter <= 4; ++filter) {
        std::vector<std::uint8_t> packed = Deflate(FilteredRows(picture, filter));
        if (best.empty() || packed.size() < best.size()) best = std::move(packed);
    }
    PutChunk(out, "IDAT", best);
    PutChunk(out, "IEND", {});
    return out;
}

RgbaPicture Resample(const RgbPicture& picture, int size) {
    // In units of 1 / (size * source size) the edges of old and new pixels are whole
    // numbers, so the weights are exact integers.
    RgbaPicture out(size, size);
    const long sw = picture.Width;
    const long sh = picture.Height;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Old pixel sx spans [sx * size, (sx + 1) * size) in these units. A 32-pixel source at
            // size 48 gives new pixel 1 the span [32, 64), overlapping old pixels 0 and 1 by 16
            // each, an even blend. At size 64 that span lies inside old pixel 0 alone, so its
            // colour is copied exactly.
            const long x0 = x * sw, x1 = (x + 1) * sw;  // the new pixel, in old pixels * size
            const long y0 = y * sh, y1 = (y + 1) * sh;
            long sum[3] = {0, 0, 0};
            long total = 0;
            // Starts at the old row holding the new pixel's top edge and stops at the first row
            // that begins at or below its bottom edge.
            for (long sy = y0 / size; sy * size < y1; ++sy) {
                const long h = std::min(y1, (sy + 1) * size) - std::max(y0, sy * size);
                for (long sx = x0 / size; sx * size < x1; ++sx) {
                    const long w = std::min(x1, (sx + 1) * size) - std::max(x0, sx * size);
                    const std::uint32_t p = picture.At(static_cast<int>(sx), static_cast<int>(sy));
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<long>((p >> (16 - 8 * c)) & 0xFF) * w * h;
                    total += w * h;
                }
            }
            std::uint32_t rgb = 0;
            // Adding half of total before dividing rounds each channel to the nearest value
            // instead of down.
            for (int c = 0; c < 3; ++c) rgb |= static_cast<std::uint32_t>((sum[c] + total / 2) / total) << (16 - 8 * c);
            out.At(x, y) = Opaque(rgb);
        }
    return out;
}

}  // namespace resgen
