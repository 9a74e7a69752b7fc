// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/dib.h"

namespace {

// Field offsets of the 40-byte information header; longer (later) headers begin alike.
constexpr std::size_t kHeaderSizeAt = 0;
constexpr std::size_t kWidthAt = 4;
constexpr std::size_t kHeightAt = 8;
constexpr std::size_t kPlanesAt = 12;
constexpr std::size_t kBitsPerPixelAt = 14;
constexpr std::size_t kCompressionAt = 16;
constexpr std::size_t kImageSizeAt = 20;
constexpr std::size_t kColoursUsedAt = 32;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Far beyond any picture of the program, small enough that no size computed from it
// can overflow.
constexpr std::int64_t kMaxSide = 1 << 15;

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t I32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)); }

std::uint32_t Opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace

std::optional<DibLayout> ReadDibLayout(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < kInfoHeaderSize) return std::nullopt;

    const std::uint32_t headerSize = U32(data + kHeaderSizeAt);
    if (headerSize < kInfoHeaderSize || headerSize > size) return std::nullopt;

    const std::int64_t width = I32(data + kWidthAt);
    const std::int64_t signedHeight = I32(data + kHeightAt);
    const bool topDown = signedHeight < 0;
    const std::int64_t height = topDown ? -signedHeight : signedHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;

    if (U16(data + kPlanesAt) != 1) return std::nullopt;
    const unsigned bitsPerPixel = U16(data + kBitsPerPixelAt);
    if (bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) return std::nullopt;
    if (U32(data + kCompressionAt) != 0) return std::nullopt;  // uncompressed only

    const bool palettised = bitsPerPixel <= 8;
    const std::uint32_t maxColours = palettised ? (1u << bitsPerPixel) : 0;
    const std::uint32_t coloursUsed = U32(data + kColoursUsedAt);
    std::uint32_t tableEntries = 0;
    if (palettised) {
        if (coloursUsed > maxColours) return std::nullopt;
        tableEntries = coloursUsed == 0 ? maxColours : coloursUsed;
    } else {
        // True-colour bitmaps may still carry a table (a hint for palette devices).
        if (coloursUsed > 256) return std::nullopt;
        tableEntries = coloursUsed;
    }

    const std::uint64_t tableAt = headerSize;
    const std::uint64_t pixelsAt = tableAt + std::uint64_t{tableEntries} * 4;
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32) * 4;
    const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(height);
    if (pixelsAt > size || pixelBytes > size - pixelsAt) return std::nullopt;
    const std::uint32_t declaredImageSize = U32(data + kImageSizeAt);
    if (declaredImageSize != 0 && declaredImageSize > size - pixelsAt) return std::nullopt;

    DibLayout layout;
    layout.Width = static_cast<int>(width);
    layout.Height = static_cast<int>(height);
    layout.BitsPerPixel = bitsPerPixel;
    layout.TopDown = topDown;
    layout.PixelsAt = static_cast<std::size_t>(pixelsAt);
    layout.Stride = static_cast<std::size_t>(stride);
    for (std::uint32_t& entry : layout.Palette) entry = Opaque(0, 0, 0);  // missing entries draw black
    for (std::uint32_t i = 0; i < tableEntries && palettised; ++i) {
        const unsigned char* entry = data + tableAt + std::size_t{i} * 4;
        layout.Palette[i] = Opaque(entry[2], entry[1], entry[0]);
    }
    return layout;
}

void DecodeDibPixels(const unsigned char* data, const DibLayout& layout, std::uint32_t* pixels, std::size_t rowPixels) {
    const std::size_t width = static_cast<std::size_t>(layout.Width);
    for (int y = 0; y < layout.Height; ++y) {
        const int storedRow = layout.TopDown ? y : layout.Height - 1 - y;
        const unsigned char* row = data + layout.PixelsAt + static_cast<std::size_t>(storedRow) * layout.Stride;
        std::uint32_t* out = pixels + static_cast<std::size_t>(y) * rowPixels;
        // One loop a depth, so the per-pixel work is a table look-up or a byte shuffle.
        switch (layout.BitsPerPixel) {
            case 4:
                for (std::size_t x = 0; x + 1 < width; x += 2) {
                    const unsigned char pair = row[x / 2];
                    out[x] = layout.Palette[pair >> 4];
                    out[x + 1] = layout.Palette[pair & 0x0F];
                }
                if (width % 2) out[width - 1] = layout.Palette[row[width / 2] >> 4];
                break;
            case 8:
                for (std::size_t x = 0; x < width; ++x) out[x] = layout.Palette[row[x]];
                break;
            case 24:
                for (std::size_t x = 0; x < width; ++x, row += 3) out[x] = Opaque(row[2], row[1], row[0]);
                break;
            case 32:
                for (std::size_t x = 0; x < width; ++x, row += 4) out[x] = Opaque(row[2], row[1], row[0]);
                break;
        }
    }
}

std::optional<DibImage> DecodeDib(const unsigned char* data, std::size_t size) {
    const std::optional<DibLayout> layout = ReadDibLayout(data, size);
    if (!layout) return std::nullopt;

    DibImage image;
    image.Width = layout->Width;
    image.Height = layout->Height;
    const std::size_t width = static_cast<std::size_t>(layout->Width);
    image.Pixels.resize(width * static_cast<std::size_t>(layout->Height));
    DecodeDibPixels(data, *layout, image.Pixels.data(), width);
    if (layout->BitsPerPixel <= 8) {
        image.Indexes.resize(image.Pixels.size());
        for (int y = 0; y < layout->Height; ++y) {
            const int storedRow = layout->TopDown ? y : layout->Height - 1 - y;
            const unsigned char* row = data + layout->PixelsAt + static_cast<std::size_t>(storedRow) * layout->Stride;
            std::uint8_t* out = image.Indexes.data() + static_cast<std::size_t>(y) * width;
            for (std::size_t x = 0; x < width; ++x)
                out[x] = layout->BitsPerPixel == 8
                             ? row[x]
                             : static_cast<std::uint8_t>(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
        }
    }
    return image;
}
