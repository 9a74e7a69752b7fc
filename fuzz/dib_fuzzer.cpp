// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The DIB decoder on any bytes: never reads past the blob (the sanitizer sees to that),
// never allocates for more pixels than the blob can hold, and what it returns is
// consistent.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "resources/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so any read past the end is one past a heap block.
    const std::vector<unsigned char> blob(data, data + size);
    const auto image = DecodeDib(blob.data(), blob.size());
    if (!image) return 0;
    FUZZ_CHECK(image->Width > 0 && image->Height > 0, "size %d x %d", image->Width, image->Height);
    const std::size_t pixels = static_cast<std::size_t>(image->Width) * static_cast<std::size_t>(image->Height);
    FUZZ_CHECK(image->Pixels.size() == pixels, "%zu pixels for %d x %d", image->Pixels.size(), image->Width,
               image->Height);
    // The smallest pixels are 4 bits: a blob of n bytes holds at most 2n of them.
    FUZZ_CHECK(pixels <= 2 * size, "%zu pixels from %zu bytes", pixels, size);
    FUZZ_CHECK(image->Indexes.empty() || image->Indexes.size() == pixels, "%zu indexes for %zu pixels",
               image->Indexes.size(), pixels);
    for (std::uint32_t p : image->Pixels) FUZZ_CHECK((p >> 24) == 0xFF, "pixel %08x is not opaque", p);
    return 0;
}
