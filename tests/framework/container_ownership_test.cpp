// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "framework/forms.h"
#include "framework/panel.h"

// A form freed before the controls it contains must leave them no way back into it.
TEST(ComponentOwnership, AFreedContainerDetachesItsChildren) {
    TComponent owner(nullptr);
    auto* form = new TForm(&owner);
    auto* panel = new TPanel(&owner);
    panel->SetParent(form);
    ASSERT_EQ(panel->Parent(), form);
    delete form;  // the panel lives on, owned by `owner`
    EXPECT_EQ(panel->Parent(), nullptr);
}
