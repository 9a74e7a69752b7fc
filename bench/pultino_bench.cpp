// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// In-process figures of the calculator, on Qt's offscreen platform with the main
// window shown: what a key press costs until the display shows the new number, its
// pieces, a calculation step against the length of the tape, and the tape export.
//
// Environment:
//   PULTINO_BENCH_FILL_BUDGET_S  seconds a tape may take to fill before its benchmark
//                                gives up and says how far it got (default 20)
//   PULTINO_BENCH_EXPORT_DIR     where the export benchmarks write (default ".")

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <fcntl.h>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include "calculator/form1.h"
#include "calculator/start.h"
#include "calculator/tape_lines.h"
#include "framework/qt/widget_handle.h"
#include "runtime/number_text.h"

namespace {

TForm1* form = nullptr;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Bytes the allocator has handed out and not taken back: what a tape holds, whether
// its memory is fresh from the system or reused from an earlier benchmark's tape
// (which the resident set would not show).
long HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

double FillBudgetSeconds() {
    const char* s = std::getenv("PULTINO_BENCH_FILL_BUDGET_S");
    return s ? std::atof(s) : 20.0;
}

std::string ExportDir() {
    const char* s = std::getenv("PULTINO_BENCH_EXPORT_DIR");
    return s && *s ? s : ".";
}

// A typical step line, as the tape holds them after "5 + 12 =" style entries.
constexpr const char* kTypicalLine = "+ 5\t\t => 17";

struct FillResult {
    bool complete = false;
    int lines = 0;
    double seconds = 0;
    long heapGrowth = 0;
};

// Empties the list and adds `lines` typical lines, within the time budget. A size
// that could not be filled once is not tried again: the figure would not change and
// every further try costs the whole budget.
FillResult FillTape(TStrings* items, int lines) {
    static std::map<int, FillResult> failed;
    if (auto it = failed.find(lines); it != failed.end()) return it->second;
    FillResult r;
    items->Clear();
    const long before = HeapBytesInUse();
    const auto start = Clock::now();
    const double budget = FillBudgetSeconds();
    for (int i = 0; i < lines; ++i) {
        items->Add(kTypicalLine);
        if ((i & 1023) == 1023 && Seconds(start, Clock::now()) > budget) {
            r.lines = i + 1;
            r.seconds = Seconds(start, Clock::now());
            failed[lines] = r;
            return r;
        }
    }
    r.complete = true;
    r.lines = lines;
    r.seconds = Seconds(start, Clock::now());
    r.heapGrowth = HeapBytesInUse() - before;
    return r;
}

std::string FillFailure(const FillResult& r, int wanted) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "filling stopped at %d of %d lines after %.1f s (%.1f us a line on average, growing with the tape)",
                  r.lines, wanted, r.seconds, r.seconds / r.lines * 1e6);
    return text;
}

void SendKey(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Seconds per key, shown by the reporters as a time.
benchmark::Counter PerKey(benchmark::State& state, int keysPerIteration) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * keysPerIteration,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// (a) A key press in the entry field until the display shows the new number: the
// field's key handling, Edit1Change, the conversion, the number text and the
// synchronous repaint of the eight cells into the window's backing store. Each
// iteration types "5" after "12" and takes it back with Backspace: two key presses,
// two new numbers.
void BM_KeyPressToDisplay(benchmark::State& state) {
    QWidget* field = NativeWidget(form->Edit1);
    form->Edit1->SetText("12");
    SendKey(field, Qt::Key_5, "5");
    const bool shows = form->Digit1->VisibleText() == "  125,00";
    SendKey(field, Qt::Key_Backspace, "");
    if (!shows || form->Digit1->VisibleText() != "   12,00") {
        state.SkipWithError(("the display did not follow the keys: " + form->Digit1->VisibleText()).c_str());
        return;
    }
    for (auto _ : state) {
        SendKey(field, Qt::Key_5, "5");
        SendKey(field, Qt::Key_Backspace, "");
    }
    state.counters["per_key"] = PerKey(state, 2);
}
BENCHMARK(BM_KeyPressToDisplay);

// Types "5" and takes it back with Backspace, each key followed by everything it left
// for the event loop (the field's own repaint, the flush of the window).
void TypeAndTakeBackWithPaints(QWidget* field) {
    SendKey(field, Qt::Key_5, "5");
    QApplication::processEvents();
    SendKey(field, Qt::Key_Backspace, "");
    QApplication::processEvents();
}

// As (a), and then everything the key left for the event loop (the field's own
// repaint, the flush of the window).
void BM_KeyPressAndPendingPaints(benchmark::State& state) {
    QWidget* field = NativeWidget(form->Edit1);
    form->Edit1->SetText("12");
    QApplication::processEvents();
    for (auto _ : state) TypeAndTakeBackWithPaints(field);
    state.counters["per_key"] = PerKey(state, 2);
}
BENCHMARK(BM_KeyPressAndPendingPaints);

// A key with a large pasted text in the field: the text is a number ("0," and
// threes, so every key converts it again), the caret at its end; each iteration types
// "5" and takes it back with Backspace, each key with the paints it leaves. The
// figure a user feels after pasting a long text.
void BM_KeyWithLargeText(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    QWidget* field = NativeWidget(form->Edit1);
    const std::string text = "0," + std::string(size - 2, '3');
    form->Edit1->SetText(text);
    SendKey(field, Qt::Key_End, "");
    QApplication::processEvents();
    for (auto _ : state) TypeAndTakeBackWithPaints(field);
    const bool intact = form->Edit1->Text() == text && form->Digit1->VisibleText() == "    0,33";
    form->Edit1->SetText("12");
    QApplication::processEvents();
    if (!intact) state.SkipWithError("the field or the display did not follow the keys");
    state.counters["per_key"] = PerKey(state, 2);
}
BENCHMARK(BM_KeyWithLargeText)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The change procedure alone, started by a write from code, with the display's paint.
void BM_Edit1Change(benchmark::State& state) {
    for (auto _ : state) {
        form->Edit1->SetText("125");
        form->Edit1->SetText("12");
    }
    state.counters["per_change"] = PerKey(state, 2);
}
BENCHMARK(BM_Edit1Change);

// The paint of the eight cells into the backing store, alone.
void BM_DisplayRepaint(benchmark::State& state) {
    QWidget* display = NativeWidget(form->Digit1);
    for (auto _ : state) display->repaint();
}
BENCHMARK(BM_DisplayRepaint);

// (b) The pieces of a key press.
void BM_TryTextToFloat(benchmark::State& state) {
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TryTextToFloat("125,5", v));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_TryTextToFloat);

void BM_Format_8_2F(benchmark::State& state) {
    double v = 125.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        std::string s = Format("%8.2F", v);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_Format_8_2F);

void BM_FormatTextOfDisplay(benchmark::State& state) {
    // The display builds its format text on every number: "%" + "8.2F".
    std::string format = "8.2F";
    double v = 125.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        std::string s = Format("%" + format, v);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatTextOfDisplay);

void BM_FloatToStr(benchmark::State& state) {
    double v = 125.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        std::string s = FloatToStr(v);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FloatToStr);

void BM_FloatToStrThird(benchmark::State& state) {
    double v = 1.0 / 3.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        std::string s = FloatToStr(v);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FloatToStrThird);

void BM_StepLine(benchmark::State& state) {
    for (auto _ : state) {
        std::string s = StepLine('+', "5", 17);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_StepLine);

// (c) One calculation step at a tape of state.range(0) lines: a digit is typed (not
// timed), then "+" (timed, with the paints it leaves for the event loop). The tape
// is filled again whenever the steps have grown it by more than a hundredth.
void BM_StepAtTape(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    TStrings* items = form->ListBox1->Items();
    const int slack = std::max(10, lines / 100);
    FillResult fill = FillTape(items, lines);
    if (!fill.complete) {
        state.SkipWithError(FillFailure(fill, lines).c_str());
        return;
    }
    state.counters["tape_MiB"] = static_cast<double>(fill.heapGrowth) / (1 << 20);
    state.counters["fill_s"] = fill.seconds;
    // The fill adds its lines with no event loop in between; what they left for the
    // window (layout and repaint requests) is handled here, outside the timing, as the
    // event loop would have handled it line by line.
    QApplication::processEvents();
    for (auto _ : state) {
        if (items->Count() > lines + slack) {
            fill = FillTape(items, lines);
            if (!fill.complete) {
                state.SkipWithError(FillFailure(fill, lines).c_str());
                break;
            }
            QApplication::processEvents();
        }
        form->Edit1->SetText("5");
        const auto start = Clock::now();
        form->SpeedButton1Click(nullptr);
        QApplication::processEvents();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
}
BENCHMARK(BM_StepAtTape)->Arg(10)->Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(5000);

// One line added to the list alone, at a list of state.range(0) lines.
void BM_TapeAdd(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    TStrings items;
    FillResult fill = FillTape(&items, lines);
    if (!fill.complete) {
        state.SkipWithError(FillFailure(fill, lines).c_str());
        return;
    }
    // A fixed number of lines a run: the list grows by a tenth at most at the largest
    // size, so no refill (which would dwarf the adds) is needed.
    for (auto _ : state) items.Add(kTypicalLine);
}
BENCHMARK(BM_TapeAdd)->Arg(10)->Arg(10000)->Arg(40000)->Arg(1000000)->Iterations(100000);

// The memory of a tape of state.range(0) typical lines: the growth of the heap in use
// while it fills (once; the time shown is the fill).
void BM_TapeMemory(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TStrings items;
        FillResult fill = FillTape(&items, lines);
        if (!fill.complete) {
            state.SkipWithError(FillFailure(fill, lines).c_str());
            break;
        }
        state.counters["tape_MiB"] = static_cast<double>(fill.heapGrowth) / (1 << 20);
        state.counters["bytes_per_line"] = static_cast<double>(fill.heapGrowth) / lines;
    }
}
BENCHMARK(BM_TapeMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// (d) The export of a tape of state.range(0) lines with SaveToFile, against a plain
// sequential write of the same bytes into the same directory (with and without the
// fsync that the export does so that a saved tape survives a crash).
std::string TapeBytes(int lines) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(lines) * 13);
    for (int i = 0; i < lines; ++i) bytes.append(kTypicalLine).append("\r\n");
    return bytes;
}

void BM_ExportTape(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    TStrings items;
    FillResult fill = FillTape(&items, lines);
    if (!fill.complete) {
        state.SkipWithError(FillFailure(fill, lines).c_str());
        return;
    }
    const std::string path = ExportDir() + "/pultino-bench-export.txt";
    for (auto _ : state) items.SaveToFile(path);
    ::unlink(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(TapeBytes(lines).size()));
}
BENCHMARK(BM_ExportTape)->Arg(40000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

void PlainWrite(benchmark::State& state, bool sync) {
    const std::string bytes = TapeBytes(static_cast<int>(state.range(0)));
    const std::string path = ExportDir() + "/pultino-bench-plain.txt";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot create the file");
            break;
        }
        constexpr size_t kBlock = 1 << 16;
        for (size_t at = 0; at < bytes.size(); at += kBlock) {
            const size_t n = std::min(kBlock, bytes.size() - at);
            if (::write(fd, bytes.data() + at, n) != static_cast<ssize_t>(n)) state.SkipWithError("short write");
        }
        if (sync) ::fsync(fd);
        ::close(fd);
    }
    ::unlink(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_PlainWrite(benchmark::State& state) { PlainWrite(state, false); }
BENCHMARK(BM_PlainWrite)->Arg(40000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainWriteSynced(benchmark::State& state) { PlainWrite(state, true); }
BENCHMARK(BM_PlainWriteSynced)->Arg(40000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless unless told otherwise; the figures are the program's own work, not the
    // display server's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!InitFramework(argc, argv, ProgramFrameworkSettings())) return 1;
    CreateProgramWindow();
    form = Form1;
    form->Show();
    QApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
