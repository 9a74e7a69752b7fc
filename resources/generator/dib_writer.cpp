// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dib_writer.h"

namespace resgen {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) { PutU32(out, static_cast<std::uint32_t>(v)); }

std::uint32_t RowStride(int width, int bitsPerPixel) {
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31) / 32) * 4;
}

void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bitsPerPixel,
                   std::int32_t xPixelsPerMetre, std::int32_t yPixelsPerMetre) {
    PutU32(out, kInfoHeaderSize);
    PutI32(out, width);
    PutI32(out, height);  // positive: rows run from the bottom up
    PutU16(out, 1);       // planes
    PutU16(out, static_cast<std::uint16_t>(bitsPerPixel));
    PutU32(out, 0);  // no compression
    PutU32(out, RowStride(width, bitsPerPixel) * static_cast<std::uint32_t>(height));
    PutI32(out, xPixelsPerMetre);
    PutI32(out, yPixelsPerMetre);
    PutU32(out, 0);  // colours used: the whole table
    PutU32(out, 0);  // colours important: all
}

}  // namespace

std::vector<std::uint8_t> WriteDib4(const IndexedPicture& picture, std::int32_t xPixelsPerMetre,
                                    std::int32_t yPixelsPerMetre) {
    std::vector<std::uint8_t> out;
    PutInfoHeader(out, picture.Width, picture.Height, 4, xPixelsPerMetre, yPixelsPerMetre);
    for (std::uint32_t rgb : kPalette16) {
        out.push_back(static_cast<std::uint8_t>(rgb & 0xFF));
        out.push_back(static_cast<std::uint8_t>((rgb >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>((rgb >> 16) & 0xFF));
        out.push_back(0);
    }
    const std::uint32_t stride = RowStride(picture.Width, 4);
    // Each row is written in place at the end of the output, zero-padded to its stride.
    for (int y = picture.Height - 1; y >= 0; --y) {
        const std::size_t row = out.size();
        out.resize(row + stride, 0);
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint8_t index = picture.At(x, y) & 0x0F;
            out[row + static_cast<std::size_t>(x / 2)] |= (x % 2 == 0) ? static_cast<std::uint8_t>(index << 4) : index;
        }
    }
    return out;
}

std::vector<std::uint8_t> WriteDib24(const RgbPicture& picture) {
    std::vector<std::uint8_t> out;
    PutInfoHeader(out, picture.Width, picture.Height, 24, 0, 0);
    const std::uint32_t stride = RowStride(picture.Width, 24);
    for (int y = picture.Height - 1; y >= 0; --y) {
        const std::size_t row = out.size();
        out.resize(row + stride, 0);
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint32_t rgb = picture.At(x, y);
            const std::size_t at = row + static_cast<std::size_t>(x) * 3;
            out[at] = static_cast<std::uint8_t>(rgb & 0xFF);
            out[at + 1] = static_cast<std::uint8_t>((rgb >> 8) & 0xFF);
            out[at + 2] = static_cast<std::uint8_t>((rgb >> 16) & 0xFF);
        }
    }
    return out;
}

std::vector<std::uint8_t> WrapAsBmpFile(const std::vector<std::uint8_t>& dib) {
    // The pixel rows follow the information header and the colour table; a 4-bit DIB
    // written above carries 16 entries, a 24-bit one none.
    const std::uint16_t bitsPerPixel = static_cast<std::uint16_t>(dib[14] | (dib[15] << 8));
    const std::uint32_t tableBytes = bitsPerPixel <= 8 ? (1u << bitsPerPixel) * 4 : 0;
    constexpr std::uint32_t kFileHeaderSize = 14;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutU32(out, kFileHeaderSize + static_cast<std::uint32_t>(dib.size()));
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, kFileHeaderSize + kInfoHeaderSize + tableBytes);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

}  // namespace resgen
