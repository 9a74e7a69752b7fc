// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/base/clock.h"

#include <type_traits>

namespace {

// The clock the slot holds until a test puts another in its place; it reads the time through
// CurrentTimeOfDay.
class TSystemClock final : public TClock {
public:
    TimeOfDay TimeOfDayNow() override { return CurrentTimeOfDay(); }
};

}  // namespace

static_assert(!std::is_abstract_v<ScopedClock>, "ScopedClock does not pass every member of TClock on");

TClock::~TClock() = default;

template <>
ServiceSlot<TClock>& ServiceSlot<TClock>::Instance() {
    // Made before the slot that refers to it, so it is destroyed after the slot.
    static TSystemClock system;
    static ServiceSlot slot(system);
    return slot;
}

TClock& Clock() { return ServiceSlot<TClock>::Instance().Current(); }

TimeOfDay ScopedClock::TimeOfDayNow() { return Previous().TimeOfDayNow(); }
