// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The tables that the build-time generator emits and resources.cpp serves.

#include <cstddef>
#include <string_view>

#include "resources/resources.h"

namespace pultino_embedded {

inline constexpr int kFirstDigitCellId = 100;
inline constexpr std::size_t kDigitCellCount = 14;

struct NamedBlob {
    std::string_view Name;
    ResourceBlob Blob;
};
inline constexpr std::size_t kNamedBlobCount = 3;

// Index i holds the bitmap with id kFirstDigitCellId + i.
extern const ResourceBlob kDigitCells[kDigitCellCount];
extern const NamedBlob kNamedBlobs[kNamedBlobCount];

}  // namespace pultino_embedded
