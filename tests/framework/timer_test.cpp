// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "framework/timer.h"

TEST(Timer, StartsEnabledWithOneSecondAndRunsOnceItHasAHandler) {
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_FALSE(timer.Running());
    timer.SetOnTimer([](TObject*) {});
    EXPECT_TRUE(timer.Running());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
}

TEST(Timer, IntervalZeroNeverTicks) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(0);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    EXPECT_FALSE(timer.Running());
    QTest::qWait(50);
    EXPECT_EQ(ticks, 0);
}

TEST(Timer, TicksArriveWithTheTimerAsSender) {
    TTimer timer(nullptr);
    TObject* sender = nullptr;
    int ticks = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](TObject* s) {
        sender = s;
        ++ticks;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
    EXPECT_EQ(sender, &timer);
}
