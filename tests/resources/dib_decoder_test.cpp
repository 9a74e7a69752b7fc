// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// DecodeDib on small hand-made bitmaps and on malformed ones.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/dib.h"
#include "resources/resources.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the value little-endian, low byte first, as every DIB header field is stored.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// Writes the value little-endian, one byte at a time from the low end.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The fields of the 40-byte info header that the tests vary. The defaults describe a valid
// uncompressed 1 x 1 bitmap at 24 bits, which decodes when 4 bytes of pixels follow (one 3-byte
// row padded to 4).
struct Header {
    std::uint32_t Size = 40;
    std::int32_t Width = 1;
    std::int32_t Height = 1;
    std::uint16_t Planes = 1;
    std::uint16_t BitsPerPixel = 24;
    std::uint32_t Compression = 0;
    std::uint32_t ImageSize = 0;
    std::uint32_t ColoursUsed = 0;
};

// Header (padded to its declared size when that is longer than 40), then `rest`.
Bytes Dib(const Header& h, const Bytes& rest) {
    Bytes b;
    Put32(b, h.Size);
    Put32(b, static_cast<std::uint32_t>(h.Width));
    Put32(b, static_cast<std::uint32_t>(h.Height));
    Put16(b, h.Planes);
    Put16(b, h.BitsPerPixel);
    Put32(b, h.Compression);
    Put32(b, h.ImageSize);
    // The two resolution fields, which these tests always leave at zero.
    Put32(b, 0);
    Put32(b, 0);
    // Colour count at offset 32. Zero makes a 4- or 8-bit image carry a full table of 16 or 256
    // entries, as the tests below supply.
    Put32(b, h.ColoursUsed);
    // The important-colours count, last field of the 40-byte header.
    Put32(b, 0);
    while (b.size() < h.Size && h.Size <= 1024) b.push_back(0);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

std::optional<DibImage> Decode(const Bytes& b) { return DecodeDib(b.data(), b.size()); }

// Colour table entries are blue, green, red, 0.
Bytes Table(std::initializer_list<std::uint32_t> rgbs, std::size_t entries) {
    Bytes t;
    for (std::uint32_t rgb : rgbs) {
        t.push_back(static_cast<unsigned char>(rgb));
        t.push_back(static_cast<unsigned char>(rgb >> 8));
        t.push_back(static_cast<unsigned char>(rgb >> 16));
        t.push_back(0);
    }
    t.resize(entries * 4, 0);
    return t;
}

// Takes the first part by value, appends the second to that copy and returns it.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// At 4 bits, 3 pixels take 12 bits, so 2 bytes, padded to a 4-byte row. The decoder returns rows
// top first: the top row 0F 10 gives indexes 0 15 1, then the bottom row gives 2 1 3. Index 15
// lands on a zero-filled table entry, so it is opaque black.
TEST(DecodeDib, FourBitBottomUpWithOddWidth) {
    Header h;
    h.Width = 3;
    h.Height = 2;
    h.BitsPerPixel = 4;
    // rows are 4 bytes; stored bottom row first; the high half byte is the left pixel
    const Bytes rows = {0x21, 0x30, 0xEE, 0xEE,   // bottom: 2 1 3
                        0x0F, 0x10, 0x00, 0x00};  // top:    0 15 1
    const auto image = Decode(Dib(h, Concat(Table({0x000000, 0x112233, 0x445566, 0x778899}, 16), rows)));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width, 3);
    EXPECT_EQ(image->Height, 2);
    EXPECT_EQ(image->Indexes, (std::vector<std::uint8_t>{0, 15, 1, 2, 1, 3}));
    EXPECT_EQ(image->Pixels, (std::vector<std::uint32_t>{0xFF000000u, 0xFF000000u, 0xFF112233u, 0xFF445566u,
                                                         0xFF112233u, 0xFF778899u}));
}

TEST(DecodeDib, EightBitTopDownWithShortColourTable) {
    Header h;
    h.Width = 2;
    // A negative height means the rows are stored top row first, and the decoded height is still
    // reported as 2.
    h.Height = -2;  // top row first
    h.BitsPerPixel = 8;
    h.ColoursUsed = 2;
    const Bytes rows = {1, 0, 0, 0,  // top
                        0, 1, 0, 0};
    // ColoursUsed 2 makes the table exactly 2 entries (8 bytes), so the pixel rows start right
    // after it, not after 256 entries.
    const auto image = Decode(Dib(h, Concat(Table({0xABCDEF, 0x102030}, 2), rows)));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Height, 2);
    EXPECT_EQ(image->Indexes, (std::vector<std::uint8_t>{1, 0, 0, 1}));
    EXPECT_EQ(image->Pixels, (std::vector<std::uint32_t>{0xFF102030u, 0xFFABCDEFu, 0xFFABCDEFu, 0xFF102030u}));
}

// An index past the end of a short table still decodes. Indexes keeps the raw 7, and the pixel
// becomes opaque black.
TEST(DecodeDib, IndexBeyondAShortTableIsBlack) {
    Header h;
    h.BitsPerPixel = 8;
    h.ColoursUsed = 1;
    const auto image = Decode(Dib(h, Concat(Table({0xFFFFFF}, 1), {7, 0, 0, 0})));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Indexes, (std::vector<std::uint8_t>{7}));
    EXPECT_EQ(image->Pixels, (std::vector<std::uint32_t>{0xFF000000u}));
}

// Each true-colour pixel is stored blue, green, red. The bytes 01 02 03 become 0xFF030201. The
// 32-bit case shows that the stored fourth byte (0x7F) is dropped and alpha is always 0xFF. Both
// orders decode to the same top-first pixels.
TEST(DecodeDib, TrueColourRowsWithPaddingAndIgnoredAlpha) {
    struct Case {
        std::uint16_t Bits;
        std::int32_t Height;
        Bytes Rows;
    };
    const Case cases[] = {
        // 2 x 2 at 24 bits: rows of 6 bytes padded to 8, bottom-up
        {24,
         2,
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xAA, 0xAA,  // bottom
          0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0xAA, 0xAA}},
        // the same at 32 bits, top-down; the fourth byte is not alpha to us
        {32,
         -2,
         {0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x7F,  // top
          0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Bits) + " bits");
        Header h;
        h.Width = 2;
        h.Height = c.Height;
        h.BitsPerPixel = c.Bits;
        const auto image = Decode(Dib(h, c.Rows));
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(image->Indexes.empty());
        EXPECT_EQ(image->Pixels, (std::vector<std::uint32_t>{0xFF302010u, 0xFF605040u, 0xFF030201u, 0xFF060504u}));
    }
}

// Size 108 makes Dib pad the header with zeros to 108 bytes. The table entry decodes correctly
// only if it is read from offset 108, not 40.
TEST(DecodeDib, LongerHeaderMovesTheColourTable) {
    Header h;
    h.Size = 108;
    h.BitsPerPixel = 8;
    h.ColoursUsed = 1;
    const auto image = Decode(Dib(h, Concat(Table({0x123456}, 1), {0, 0, 0, 0})));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Pixels, (std::vector<std::uint32_t>{0xFF123456u}));
}

TEST(DecodeDib, RejectsMalformedHeaders) {
    struct Case {
        const char* What;
        Header H;
        std::size_t PixelBytes;  // bytes after the header and table
    };
    // Starts from the valid default header and applies one change, so each case differs from a
    // decodable header in the field it names.
    auto with = [](auto change) {
        Header h;
        change(h);
        return h;
    };
    const Case cases[] = {
        {"header size below 40", with([](Header& h) { h.Size = 12; }), 4},
        {"header size beyond the data", with([](Header& h) { h.Size = 2000; }), 4},
        {"width 0", with([](Header& h) { h.Width = 0; }), 4},
        {"negative width", with([](Header& h) { h.Width = -1; }), 4},
        {"huge width", with([](Header& h) { h.Width = INT_MAX; }), 4},
        {"huge height", with([](Header& h) { h.Height = 0x40000000; }), 4},
        {"height 0", with([](Header& h) { h.Height = 0; }), 4},
        {"most negative height", with([](Header& h) { h.Height = INT_MIN; }), 4},
        {"3 bits per pixel", with([](Header& h) { h.BitsPerPixel = 3; }), 4},
        {"1 bit per pixel", with([](Header& h) { h.BitsPerPixel = 1; }), 4},
        {"16 bits per pixel", with([](Header& h) { h.BitsPerPixel = 16; }), 4},
        {"two planes", with([](Header& h) { h.Planes = 2; }), 4},
        {"run-length compressed", with([](Header& h) { h.Compression = 1; }), 4},
        {"bit fields", with([](Header& h) { h.Compression = 3; }), 4},
        {"more colours than 4 bits hold", with([](Header& h) {
             h.BitsPerPixel = 4;
             h.ColoursUsed = 17;
         }),
         64 + 4},
        {"colour table cut short", with([](Header& h) { h.BitsPerPixel = 8; }), 100},
        {"pixel rows cut short", with([](Header& h) {
             h.Width = 4;
             h.Height = 4;
         }),
         47},
        {"image size beyond the data", with([](Header& h) { h.ImageSize = 5; }), 4},
        {"table count overflows", with([](Header& h) { h.ColoursUsed = 0x40000001; }), 4},
    };
    for (const Case& c : cases) {
        const Bytes blob = Dib(c.H, Bytes(c.PixelBytes, 0));
        EXPECT_FALSE(Decode(blob).has_value()) << c.What;
    }
    // The same header with the right amount of data decodes, so the cases above fail for
    // their one fault.
    EXPECT_TRUE(Decode(Dib(Header{}, Bytes(4, 0))).has_value());
    Header square;
    square.Width = 4;
    square.Height = 4;
    // The same 4 x 4 header as the "pixel rows cut short" case, now with all 48 bytes.
    EXPECT_TRUE(Decode(Dib(square, Bytes(48, 0))).has_value());
}

TEST(DecodeDib, RejectsTinyBuffersAndNull) {
    const Bytes header = Dib(Header{}, Bytes(4, 0));
    // A null pointer is rejected even though it comes with a plausible size.
    EXPECT_FALSE(DecodeDib(nullptr, 100).has_value());
    // Each length is shorter than the 40-byte header. The prefixes are exact-size copies.
    for (std::size_t size : {0u, 1u, 39u}) {
        const Bytes cut(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(Decode(cut).has_value()) << size;
    }
}

// The two-step decode writes the same pixels into rows of the caller's own, each row
// where the caller's stride puts it, and nothing between the rows.
TEST(DecodeDib, PixelsIntoWiderRowsMatchTheWholeDecode) {
    auto header = [](std::int32_t width, std::int32_t height, std::uint16_t bits) {
        Header h;
        h.Width = width;
        h.Height = height;
        h.BitsPerPixel = bits;
        return h;
    };
    // Bitmap resource 113, dereferenced without a check, so the test relies on it being present.
    const ResourceBlob cell = *FindBitmapResource(113);
    struct Case {
        const char* What;
        Bytes Blob;
    };
    const Case cases[] = {
        {"4 bits, odd width, bottom-up",
         Dib(header(3, 2, 4), Concat(Table({0x000000, 0x112233, 0x445566, 0x778899}, 16),
                                     {0x21, 0x30, 0xEE, 0xEE, 0x0F, 0x10, 0x00, 0x00}))},
        {"4 bits, even width, top-down",
         Dib(header(2, -1, 4), Concat(Table({0x0000FF, 0x00FF00}, 16), {0x10, 0, 0, 0}))},
        {"8 bits", Dib(header(2, -2, 8), Concat(Table({0xABCDEF, 0x102030}, 256), {1, 0, 0, 0, 0, 1, 0, 0}))},
        {"24 bits", Dib(header(2, 2, 24), {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0})},
        {"32 bits", Dib(header(1, 2, 32), {1, 2, 3, 4, 5, 6, 7, 8})},
        {"the colon cell", Bytes(cell.Data, cell.Data + cell.Size)},
    };
    // Every slot starts with this sentinel, so any write outside the image's own pixels shows up
    // afterwards.
    constexpr std::uint32_t kUntouched = 0x12345678u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const auto whole = Decode(c.Blob);
        const auto layout = ReadDibLayout(c.Blob.data(), c.Blob.size());
        ASSERT_TRUE(whole.has_value());
        ASSERT_TRUE(layout.has_value());
        ASSERT_EQ(layout->Width, whole->Width);
        ASSERT_EQ(layout->Height, whole->Height);
        const std::size_t width = static_cast<std::size_t>(whole->Width);
        // The stride is three pixels wider than the image, which leaves slots after each row that
        // must stay untouched.
        const std::size_t rowPixels = width + 3;
        std::vector<std::uint32_t> rows(rowPixels * static_cast<std::size_t>(whole->Height), kUntouched);
        // Takes the layout from ReadDibLayout and the same blob, and writes row y at rows.data() +
        // y * rowPixels, top row first like the whole decode.
        DecodeDibPixels(c.Blob.data(), *layout, rows.data(), rowPixels);
        int wrong = 0, overwritten = 0;
        for (std::size_t y = 0; y < static_cast<std::size_t>(whole->Height); ++y)
            for (std::size_t x = 0; x < rowPixels; ++x) {
                const std::uint32_t got = rows[y * rowPixels + x];
                if (x < width)
                    wrong += got != whole->Pixels[y * width + x];
                else
                    overwritten += got != kUntouched;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(overwritten, 0);
    }
    // The layout read also checks the blob's length: one byte short of the stored cell is
    // rejected.
    EXPECT_FALSE(ReadDibLayout(cell.Data, cell.Size - 1).has_value());
}

TEST(DecodeDib, EveryTruncationOfAStoredCellIsRejected) {
    const ResourceBlob cell = *FindBitmapResource(108);
    ASSERT_TRUE(DecodeDib(cell.Data, cell.Size).has_value());
    // Every prefix, from empty up to one byte short, must fail. Each one could otherwise pass the
    // header checks and read into missing pixel bytes.
    for (std::size_t size = 0; size < cell.Size; ++size) {
        // An exact-size copy, so that any read past the end is a read outside the buffer.
        const Bytes cut(cell.Data, cell.Data + size);
        ASSERT_FALSE(Decode(cut).has_value()) << "size " << size;
    }
}

}  // namespace
