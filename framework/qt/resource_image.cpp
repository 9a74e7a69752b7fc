// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/resource_image.h"

#include <cstdint>
#include <new>
#include <string>

#include "resources/dib.h"
#include "resources/resources.h"
#include "runtime/exceptions.h"

namespace {

QImage ImageFromBlob(const ResourceBlob& blob) {
    const auto layout = ReadDibLayout(blob.Data, blob.Size);
    if (!layout)
        throw Exception("Ung\xFC"
                        "ltiges Bildformat");
    // Decoded straight into the image's own rows: opaque 0xFFRRGGBB is what RGB32 holds.
    QImage image(layout->Width, layout->Height, QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    DecodeDibPixels(blob.Data, *layout, reinterpret_cast<std::uint32_t*>(image.bits()),
                    static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t));
    return image;
}

}  // namespace

QImage ResourceImage(int id) {
    auto blob = FindBitmapResource(id);
    if (!blob) throw EResNotFound(std::to_string(id));
    return ImageFromBlob(*blob);
}

QImage ResourceImage(const char* name) {
    auto blob = FindNamedResource(name);
    if (!blob) throw EResNotFound(name);
    return ImageFromBlob(*blob);
}
