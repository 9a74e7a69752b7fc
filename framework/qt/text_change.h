// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the part of a text a change replaced, as what lies between
// the common beginning and the common end of the text before and after it.

#include <QStringView>

#include <algorithm>

struct TextChange {
    qsizetype position;  // where the replaced part begins
    qsizetype removed;   // its length before the change
    qsizetype inserted;  // its length after
};

inline TextChange ChangeBetween(QStringView before, QStringView after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}
