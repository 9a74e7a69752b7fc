// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/resources.h"

#include "resources/embedded_resources.h"

std::optional<ResourceBlob> FindBitmapResource(int id) {
    using namespace pultino_embedded;
    // Ids outside the contiguous digit-cell range give no resource; inside it, the id minus the
    // first id indexes the table.
    if (id < kFirstDigitCellId || id >= kFirstDigitCellId + static_cast<int>(kDigitCellCount)) return std::nullopt;
    return kDigitCells[id - kFirstDigitCellId];
}

std::optional<ResourceBlob> FindNamedResource(std::string_view name) {
    // Scans linearly and returns the first entry whose name equals name, or nullopt if none does.
    for (const pultino_embedded::NamedBlob& entry : pultino_embedded::kNamedBlobs)
        if (entry.Name == name) return entry.Blob;
    return std::nullopt;
}
