#pragma once
// Writes pictures as PNG files: 8-bit RGBA, no filtering, the image data in zlib
// "stored" blocks. Nothing is compressed, so the encoder stays a few lines long and
// needs no library; the files are small enough for icons.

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

// The checksums of the PNG chunks (CRC-32, ISO 3309) and of the zlib stream (Adler-32).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

// A zlib stream holding `data` uncompressed, in stored blocks of at most 65535 bytes.
std::vector<std::uint8_t> ZlibStored(const std::vector<std::uint8_t>& data);

std::vector<std::uint8_t> WritePng(const RgbaPicture& picture);

// Every pixel becomes a factor x factor block of the same colour, fully opaque.
RgbaPicture ScaleUp(const RgbPicture& picture, int factor);

// The picture unscaled in the middle of a transparent canvas of the given size.
RgbaPicture CentreOnCanvas(const RgbPicture& picture, int width, int height);

}  // namespace resgen
