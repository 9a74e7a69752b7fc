// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The value the copy takes from a tape line, on any bytes: the part before the first TAB
// with everything up to and including its first blank removed. And the lines the tape
// itself writes give back what was entered (a chain's first step one blank more) or the
// result.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calculator/tape_lines.h"
#include "fuzz/fuzz_support.h"

namespace {

// The copy's steps, one character at a time.
std::string CopiedValue(std::string_view line) {
    std::string working;
    for (char c : line) {
        if (c == '\t') break;
        working += c;
    }
    for (std::size_t i = 0; i < working.size(); ++i)
        if (working[i] == ' ') return working.substr(i + 1);
    return working;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string value = ValueOfTapeLine(line);
    FUZZ_CHECK(value == CopiedValue(line), "line '%.*s' gave '%s'", static_cast<int>(size), line.data(), value.c_str());

    // The same bytes as an entry text (up to its first TAB, which a tape line's entry
    // cannot keep whole) in a step line and as a result text.
    if (size < 1 + sizeof(double)) return 0;
    const char ops[] = {' ', '+', '-', '*', '/'};
    const char op = ops[data[0] % 5];
    double accumulator;
    std::memcpy(&accumulator, data + 1, sizeof accumulator);
    std::string_view entry = line.substr(1 + sizeof accumulator);
    entry = entry.substr(0, entry.find('\t'));
    const std::string step = StepLine(op, entry, accumulator);
    const std::string expected = op == ' ' ? " " + std::string(entry) : std::string(entry);
    FUZZ_CHECK(ValueOfTapeLine(step) == expected, "step line '%s' gave '%s'", step.c_str(),
               ValueOfTapeLine(step).c_str());
    FUZZ_CHECK(ValueOfTapeLine(ResultLine(entry)) == entry, "result line of '%.*s'", static_cast<int>(entry.size()),
               entry.data());
    return 0;
}
