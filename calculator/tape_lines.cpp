// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/tape_lines.h"

#include "runtime/number_text.h"

std::string StepLine(char pendingOp, std::string_view entryText, double accumulator) {
    std::string line;
    line.reserve(entryText.size() + 30);
    line.push_back(pendingOp);
    line.push_back(' ');
    line.append(entryText);
    line.append("\t\t => ");
    line.append(FloatToStr(accumulator));
    return line;
}

std::string ResultLine(std::string_view resultText) {
    std::string line = "= ";
    line.append(resultText);
    return line;
}

std::string ValueOfTapeLine(std::string_view line) {
    std::string_view value = line.substr(0, line.find('\t'));
    const auto blank = value.find(' ');
    if (blank != std::string_view::npos) value.remove_prefix(blank + 1);
    return std::string(value);
}
