// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/classes.h"

namespace {

// Checks that deleting an owner deletes the components it owns, newest first and each with its own
// components, and that a component deleted early leaves its owner's list. Tracked records its name
// in the shared freed list as it is destroyed, so each test clears that list first.
std::vector<std::string> freed;

class Tracked : public TComponent {
public:
    Tracked(TComponent* owner, std::string name) : TComponent(owner) { SetName(std::move(name)); }
    // This body runs before TComponent's destructor, so an owner's name is recorded before any of
    // its components.
    ~Tracked() override { freed.push_back(Name()); }
};

}  // namespace

TEST(ComponentOwnership, OwnerFreesItsComponentsNewestFirst) {
    freed.clear();
    auto* owner = new Tracked(nullptr, "owner");
    auto* a = new Tracked(owner, "a");
    new Tracked(a, "a.child");
    new Tracked(owner, "b");
    // Only direct components count: a.child belongs to a.
    EXPECT_EQ(owner->ComponentCount(), 2);
    delete owner;
    EXPECT_EQ(freed, (std::vector<std::string>{"owner", "b", "a", "a.child"}));
}

TEST(ComponentOwnership, AComponentFreedEarlyLeavesItsOwner) {
    freed.clear();
    Tracked owner(nullptr, "owner");
    auto* a = new Tracked(&owner, "a");
    new Tracked(&owner, "b");
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0)->Name(), "b");
}
