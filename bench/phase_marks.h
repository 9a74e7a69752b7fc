// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Marks of the start-up's phases, told to bench/xstart (xstart.c) when it started the
// program: for each mark, the wall-clock time since xstart's exec and the CPU time the
// process (all its threads) had used, in milliseconds. Outside xstart it does nothing.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <unistd.h>

class PhaseMarks {
public:
    PhaseMarks() {
        const char* t0 = std::getenv("XSTART_T0_NS");
        const char* fd = std::getenv("XSTART_REPORT_FD");
        if (t0 && fd) {
            t0_ns_ = std::strtoll(t0, nullptr, 10);
            fd_ = std::atoi(fd);
        }
    }

    void Mark(const char* name) {
        if (fd_ < 0) return;
        timespec wall{}, cpu{};
        clock_gettime(CLOCK_MONOTONIC, &wall);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const double wall_ms = ((wall.tv_sec * 1000000000LL + wall.tv_nsec) - t0_ns_) / 1e6;
        const double cpu_ms = (cpu.tv_sec * 1000000000LL + cpu.tv_nsec) / 1e6;
        char text[96];
        std::snprintf(text, sizeof text, "%s_ms=%.2f %s_cpu_ms=%.2f ", name, wall_ms, name, cpu_ms);
        told_ += text;
    }

    // Hands the marks to xstart, once.
    void Send() {
        if (fd_ < 0 || told_.empty()) return;
        told_ += '\n';
        ssize_t written = write(fd_, told_.data(), told_.size());
        (void)written;
        close(fd_);
        fd_ = -1;
    }

private:
    long long t0_ns_ = 0;
    int fd_ = -1;
    std::string told_;
};
