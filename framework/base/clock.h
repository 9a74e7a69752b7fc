// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The time of day as the program reads it: the system's clock, unless a test has put
// another one in its place.

#include "framework/base/service_slot.h"
#include "runtime/time_text.h"

class TClock {
public:
    virtual ~TClock();
    virtual TimeOfDay TimeOfDayNow() = 0;
};

// The clock in use.
TClock& Clock();
template <>
ServiceSlot<TClock>& ServiceSlot<TClock>::Instance();

// Another clock for as long as it lives; without an override it tells the time of the
// clock it replaced.
class ScopedClock : public ScopedService<TClock> {
public:
    TimeOfDay TimeOfDayNow() override;
};
