// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// A long day at the desk: a tape of a million steps, and the clock running for a whole day on a
// simulated clock. Neither may lose a line or let memory grow beyond what the lines
// themselves take.

#include <QCoreApplication>

#include <cstdio>
#include <string>

#include "digit/digit.h"
#include "runtime/number_text.h"
#include "tests/hostile/allocation_hooks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/gui_test_support.h"

namespace {

constexpr std::size_t MB = 1024 * 1024;

// The sanitizers make each step several times slower; there a fifth of the steps shows
// the same memory errors, and the plain build runs the whole million.
constexpr int kSteps = kAddressSanitized ? 200'000 : 1'000'000;

class LongRun : public MainWindowTest {
protected:
    // The export of the whole tape asks the desktop to open the file.
    RecordedShell shell;
};

TEST_F(LongRun, AMillionStepsKeepEveryLineAndTheSum) {
    const std::size_t before = MemoryInUse();
    const auto step = [this](int i) {
        f->Edit1->SetText("1");
        f->SpeedButton1Click(nullptr);
        // The window goes on painting as it would between the user's clicks.
        if (i % 10000 == 0) QCoreApplication::processEvents();
    };
    // What a step allocates must not grow with the tape: the same few texts and
    // repaints each time, and now and then the doubling of the tape's store. A store
    // that is copied whole for every new line makes a million steps take hours.
    const auto bytesPerStep = [&](int from, int to) {
        const std::size_t start = AllocatedBytes();
        for (int i = from; i < to; ++i) step(i);
        return (AllocatedBytes() - start) / static_cast<std::size_t>(to - from);
    };
    bytesPerStep(0, 10'000);  // the toolkit settles into its steady state
    const std::size_t early = bytesPerStep(10'000, 20'000);
    const std::size_t later = bytesPerStep(20'000, 50'000);
    ASSERT_LT(later, early + early / 4 + 1024)
        << "bytes per step: " << early << " with 10000 lines, " << later << " with 20000 to 50000";
    int i = 50'000;
    for (; i < kSteps; ++i) step(i);
    const std::size_t grown = MemoryInUse() - std::min(before, MemoryInUse());
    EXPECT_EQ(f->Accumulator, kSteps);
    ASSERT_EQ(f->ListBox1->Items()->Count(), kSteps);
    EXPECT_EQ(f->ListBox1->Items()->Strings(0), "  1\t\t => 1");
    EXPECT_EQ(f->ListBox1->Items()->Strings(kSteps - 1), "+ 1\t\t => " + std::to_string(kSteps));
    // About 20 bytes of text a line and its end offset: some 28 MB in all.
    EXPECT_LT(grown, 100 * MB) << grown / MB << " MB";

    f->Edit1->SetText("1");
    f->SpeedButton7Click(nullptr);
    const std::string result = std::to_string(kSteps + 1);
    EXPECT_EQ(f->Edit1->Text(), result);
    EXPECT_EQ(f->ListBox1->Items()->Count(), kSteps + 2);
    EXPECT_EQ(f->ListBox1->Items()->Strings(kSteps + 1), "= " + result);

    // The whole tape goes into the file.
    DoubleClickTape();
    EXPECT_TRUE(ReportedMessages.empty());
    const std::string file = ReadFile("Pultino.txt");
    std::size_t lines = 0;
    for (std::size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, static_cast<std::size_t>(kSteps + 2));
    EXPECT_EQ(file.substr(file.size() - result.size() - 4), "= " + result + "\r\n");

    // And "C" gives the memory of the lines back to the tape's next use.
    f->SpeedButton5Click(nullptr);
    EXPECT_EQ(f->ListBox1->Items()->Count(), 0);
    f->Edit1->SetText("2");
    f->SpeedButton7Click(nullptr);
    EXPECT_EQ(f->ListBox1->Items()->Strings(1), "= 2");
}

// A clock that moves one second on each tick, from midnight on.
struct SimulatedClock : ScopedClock {
    int seconds = 0;
    TimeOfDay TimeOfDayNow() override { return {seconds / 3600 % 24, seconds / 60 % 60, seconds % 60}; }
};

TEST_F(LongRun, TheClockRunsADayWithoutGrowingMemory) {
    SimulatedClock clock;
    // The window starts on the clock; the clock button would turn it to the number.
    if (f->Digit1->DisplayOn()) f->SpeedButton8Click(nullptr);
    ASSERT_FALSE(f->Digit1->DisplayOn());
    const TTimer* timer = f->Digit1->ClockTimer();
    ASSERT_TRUE(timer->Enabled());

    // The first hour settles whatever the toolkit allocates once (fonts, backing store).
    constexpr int kDay = 24 * 60 * 60;
    std::size_t afterFirstHour = 0;
    for (clock.seconds = 0; clock.seconds < kDay; ++clock.seconds) {
        timer->OnTimer()(nullptr);
        if (clock.seconds % 600 == 0) QCoreApplication::processEvents();
        if (clock.seconds == 3600) afterFirstHour = MemoryInUse();
        if (clock.seconds % 3607 == 0) {
            char expected[16];
            std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", clock.seconds / 3600 % 24,
                          clock.seconds / 60 % 60, clock.seconds % 60);
            ASSERT_EQ(f->Digit1->VisibleText(), expected);
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Digit1->VisibleText(), "23:59:59");
    const std::size_t grown = MemoryInUse() - std::min(afterFirstHour, MemoryInUse());
    EXPECT_LT(grown, 4 * MB) << grown / 1024 << " KB";
    // After a day the timer still ticks once a second, and a number brings the display back.
    EXPECT_TRUE(timer->Running());
    EXPECT_EQ(timer->Interval(), 1000);
    f->Edit1->SetText("5");
    EXPECT_EQ(f->Digit1->VisibleText(), "    5,00");
}

}  // namespace
