// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The lines of the tape, and the value a line gives when it is copied.

#include <string>
#include <string_view>

// "<op> <entry>\t\t => <accumulator>": op is a blank when the step starts a chain.
std::string StepLine(char pendingOp, std::string_view entryText, double accumulator);

// "= <result text>".
std::string ResultLine(std::string_view resultText);

// The value of a tape line: the part before its first TAB, without everything up to
// and including its first blank. A step line gives its entry text, a result line its
// result.
std::string ValueOfTapeLine(std::string_view line);
