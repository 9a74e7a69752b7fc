// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// What a caller of the timer relies on: a tick once the interval has passed and never
// before it, then one each interval, with the timer as the sender; none while disabled
// or at an interval of 0. The display's clock counts on a new timer: it ticks a second
// after it gets its handler, with nothing else set.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <vector>

#include "framework/timer.h"

namespace {

// The times of a timer's ticks, in milliseconds from the moment the recorder was made.
struct TickTimes {
    TickTimes() { since.start(); }
    void Record(TTimer& timer) {
        timer.SetOnTimer([this](TObject* sender) {
            senders.push_back(sender);
            at.push_back(since.nsecsElapsed() / 1e6);
        });
    }
    bool Reached(int ticks, int timeout_ms = 5000) {
        return QTest::qWaitFor([&] { return static_cast<int>(at.size()) >= ticks; }, timeout_ms);
    }
    double Now() const { return since.nsecsElapsed() / 1e6; }
    QElapsedTimer since;
    std::vector<double> at;
    std::vector<TObject*> senders;
};

// A timer fires at its interval or a little later, never before: the slack is the
// rounding of the clocks, not a tick early.
constexpr double kSlackMs = 2;

}  // namespace

TEST(Timer, ANewTimerTicksASecondAfterItGetsAHandlerAndNotBefore) {
    TTimer timer(nullptr);
    TickTimes ticks;
    ticks.Record(timer);
    ASSERT_TRUE(ticks.Reached(1));
    EXPECT_GE(ticks.at[0], 1000 - kSlackMs);
}

TEST(Timer, TicksAgainEachIntervalWithTheTimerAsSender) {
    TTimer timer(nullptr);
    timer.SetInterval(40);
    TickTimes ticks;
    ticks.Record(timer);
    ASSERT_TRUE(ticks.Reached(3));
    EXPECT_GE(ticks.at[0], 40 - kSlackMs);
    for (size_t i = 1; i < ticks.at.size(); ++i) EXPECT_GE(ticks.at[i] - ticks.at[i - 1], 40 - kSlackMs) << i;
    for (TObject* sender : ticks.senders) EXPECT_EQ(sender, &timer);
}

TEST(Timer, DisabledItNeverTicksAndEnabledAgainItWaitsAWholeInterval) {
    TTimer timer(nullptr);
    timer.SetInterval(30);
    TickTimes ticks;
    ticks.Record(timer);
    timer.SetEnabled(false);
    QTest::qWait(200);
    EXPECT_TRUE(ticks.at.empty()) << "a disabled timer ticked";

    const double enabled = ticks.Now();
    timer.SetEnabled(true);
    ASSERT_TRUE(ticks.Reached(1));
    EXPECT_GE(ticks.at[0] - enabled, 30 - kSlackMs);
}

TEST(Timer, ANewIntervalCountsFromItsChange) {
    TTimer timer(nullptr);
    timer.SetInterval(20);
    TickTimes ticks;
    ticks.Record(timer);
    ASSERT_TRUE(ticks.Reached(1));
    const double changed = ticks.Now();
    timer.SetInterval(250);
    const size_t before = ticks.at.size();
    ASSERT_TRUE(ticks.Reached(static_cast<int>(before) + 1));
    EXPECT_GE(ticks.at[before] - changed, 250 - kSlackMs);
}

TEST(Timer, IntervalZeroNeverTicks) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(0);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    QTest::qWait(50);
    EXPECT_EQ(ticks, 0);
}
