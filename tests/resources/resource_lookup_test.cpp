// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "resources/resources.h"

namespace {

// Checks both resource lookups. FindBitmapResource must give 14 distinct blobs of 4136 bytes for
// ids 100 to 113, and nothing for neighbouring or extreme ids. FindNamedResource must match the
// three names exactly, so it rejects the empty name, a prefix, a trailing space, an extension and
// a numeric string.
TEST(ResourceLookup, FindsTheFourteenCellsByIdAndNothingAround) {
    std::set<const unsigned char*> distinct;
    for (int id = 100; id <= 113; ++id) {
        const auto blob = FindBitmapResource(id);
        ASSERT_TRUE(blob.has_value()) << id;
        EXPECT_NE(blob->Data, nullptr);
        EXPECT_EQ(blob->Size, 4136u);
        distinct.insert(blob->Data);
    }
    EXPECT_EQ(distinct.size(), 14u);
    for (int id : {INT_MIN, -1, 0, 1, 99, 114, 200, INT_MAX}) EXPECT_FALSE(FindBitmapResource(id).has_value()) << id;
}

TEST(ResourceLookup, FindsTheNamedResourcesByExactName) {
    for (const char* name : {"CLOCKGLYPH", "GLOBEGLYPH", "MAINICON"}) {
        const auto blob = FindNamedResource(name);
        ASSERT_TRUE(blob.has_value()) << name;
        EXPECT_NE(blob->Data, nullptr);
        EXPECT_GT(blob->Size, 40u);
    }
    // The two glyphs must come from different data, not one blob returned for both names.
    EXPECT_NE(FindNamedResource("CLOCKGLYPH")->Data, FindNamedResource("GLOBEGLYPH")->Data);
    for (const char* name : {"", "CLOCK", "CLOCKGLYPH ", "MAINICONS", "100"})
        EXPECT_FALSE(FindNamedResource(name).has_value()) << '"' << name << '"';
}

}  // namespace
