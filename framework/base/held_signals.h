// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Holding back the end of the program while something must not be cut off halfway.

#include <csignal>

// For as long as it lives, the signals that ask the program to end (SIGHUP, SIGINT,
// SIGQUIT, SIGTERM) are only noted, in whichever thread they arrive; when it ends, the
// ways of handling them that were in place before are put back and each signal noted is
// raised again, so that it then does what it would have done. A signal that was ignored
// stays ignored. Nested holds act as the outermost one.
class THeldTermination {
public:
    THeldTermination();
    ~THeldTermination();
    THeldTermination(const THeldTermination&) = delete;
    THeldTermination& operator=(const THeldTermination&) = delete;

    // The signals it holds.
    static constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
};
