// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The program exactly as main.cpp starts it, with a tape of PULTINO_PROBE_LINES lines
// (100,000 unless set) written before the window opens: for measuring what a screen
// reader costs on a long tape (tape_reader.sh). The product has no way to fill a tape
// but calculating.
//
// With PULTINO_PROBE_HEAP_FILE set, a SIGUSR1 makes it write the bytes its heap holds
// in use (every arena and the mapped blocks, as malloc counts them) to that file: a
// leak shows there, whatever the kernel and the allocator do with the resident size.

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calculator/form1.h"
#include "calculator/start.h"
#include "calculator/tape_lines.h"
#include "framework/timer.h"
#include "runtime/number_text.h"

namespace {

volatile std::sig_atomic_t heap_asked = 0;

void AskForHeap(int) { heap_asked = 1; }

// Written to a new file renamed over the old, so a reader never sees half a figure.
void WriteHeapInUse(const std::string& path) {
    const struct mallinfo2 info = mallinfo2();
    const std::string part = path + ".new";
    if (std::FILE* out = std::fopen(part.c_str(), "w")) {
        std::fprintf(out, "%zu\n", info.uordblks + info.hblkhd);
        if (std::fclose(out) == 0) std::rename(part.c_str(), path.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!InitFramework(argc, argv, ProgramFrameworkSettings())) return 1;
    CreateProgramWindow();
    const char* wanted = std::getenv("PULTINO_PROBE_LINES");
    const int lines = wanted ? std::atoi(wanted) : 100000;
    double accumulator = 0;
    for (int i = 0; i < lines; ++i) {
        accumulator += 5;
        Form1->ListBox1->Items()->Add(StepLine('+', "5", accumulator));
    }
    Form1->ListBox1->SetTopIndex(lines - 1);
    if (const char* heap_file = std::getenv("PULTINO_PROBE_HEAP_FILE")) {
        const std::string path = heap_file;
        std::signal(SIGUSR1, AskForHeap);
        auto* poll = new TTimer(Form1);
        poll->SetInterval(20);
        poll->SetOnTimer([path](TObject*) {
            if (!heap_asked) return;
            heap_asked = 0;
            WriteHeapInUse(path);
        });
    }
    const int rc = Application->Run();
    DoneFramework();
    return rc;
}
