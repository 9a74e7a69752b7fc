// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reads stored bitmaps straight from their bytes, so the picture tests do not depend on
// the decoder that they are also used to check.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "resources/resources.h"

namespace rawdib {

inline std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t I32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)); }

// A 4-bit, bottom-up DIB with a 40-byte header and a full 16-entry colour table.
struct Indexed4 {
    ResourceBlob Blob;

    int Width() const { return I32(Blob.Data + 4); }
    int Height() const { return I32(Blob.Data + 8); }
    std::size_t Stride() const { return static_cast<std::size_t>((Width() * 4 + 31) / 32 * 4); }
    const unsigned char* Row(int y) const {  // y counted from the top
        return Blob.Data + 40 + 64 + static_cast<std::size_t>(Height() - 1 - y) * Stride();
    }
    int Index(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) throw std::out_of_range("pixel outside picture");
        const unsigned char pair = Row(y)[x / 2];
        return x % 2 == 0 ? pair >> 4 : pair & 0x0F;
    }
};

inline ResourceBlob Need(std::optional<ResourceBlob> blob) {
    if (!blob || blob->Data == nullptr) throw std::runtime_error("resource missing");
    return *blob;
}

}  // namespace rawdib
