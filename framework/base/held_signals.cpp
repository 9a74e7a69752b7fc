// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/base/held_signals.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr std::size_t kCount = std::size(THeldTermination::kSignals);

// Which signals arrived during the hold; written by the handler, in any thread.
volatile std::sig_atomic_t arrived[kCount] = {};
// What each signal did before the hold, and whether the hold took it over.
struct sigaction before[kCount];
bool takenOver[kCount] = {};
// Holds alive: only the outermost one takes the signals over and gives them back. Holds
// are made by the thread of the window alone.
int depth = 0;

void Note(int signal) {
    for (std::size_t i = 0; i < kCount; ++i)
        if (THeldTermination::kSignals[i] == signal) arrived[i] = 1;
}

}  // namespace

THeldTermination::THeldTermination() {
    if (depth++ > 0) return;
    struct sigaction note {};
    note.sa_handler = Note;
    note.sa_flags = SA_RESTART;
    sigfillset(&note.sa_mask);
    for (std::size_t i = 0; i < kCount; ++i) {
        arrived[i] = 0;
        takenOver[i] = false;
        if (sigaction(kSignals[i], nullptr, &before[i]) != 0) continue;
        if (!(before[i].sa_flags & SA_SIGINFO) && before[i].sa_handler == SIG_IGN) continue;
        takenOver[i] = sigaction(kSignals[i], &note, nullptr) == 0;
    }
}

THeldTermination::~THeldTermination() {
    if (--depth > 0) return;
    for (std::size_t i = 0; i < kCount; ++i)
        if (takenOver[i]) sigaction(kSignals[i], &before[i], nullptr);
    for (std::size_t i = 0; i < kCount; ++i)
        if (takenOver[i] && arrived[i]) std::raise(kSignals[i]);
}
