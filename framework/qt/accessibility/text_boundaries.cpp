// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/accessibility/text_boundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// Where the pieces of the text begin, in order: 0 first, the text's length last.
std::vector<int> Cuts(const QString& text, QAccessible::TextBoundaryType type) {
    const int length = static_cast<int>(text.size());
    std::vector<int> cuts{0};
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        for (int i = 0; i < length; ++i)
            if (text[i] == QChar::LineFeed && i + 1 < length) cuts.push_back(i + 1);
    } else if (type != QAccessible::NoBoundary) {
        const auto finderType = type == QAccessible::WordBoundary       ? QTextBoundaryFinder::Word
                                : type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                                        : QTextBoundaryFinder::Grapheme;
        QTextBoundaryFinder finder(finderType, text);
        // Each step moves on by at least one character, so this ends after the text.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary()) {
            if (finderType == QTextBoundaryFinder::Grapheme ||
                (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)))
                cuts.push_back(static_cast<int>(at));
        }
    }
    if (length > 0) cuts.push_back(length);
    return cuts;
}

QString Piece(const QString& text, const std::vector<int>& cuts, std::ptrdiff_t index, int* start, int* end) {
    if (index < 0 || index + 1 >= static_cast<std::ptrdiff_t>(cuts.size())) {
        *start = *end = -1;
        return QString();
    }
    *start = cuts[static_cast<std::size_t>(index)];
    *end = cuts[static_cast<std::size_t>(index) + 1];
    return text.mid(*start, *end - *start);
}

// The index of the piece that holds the offset (the last piece at the end), or -1 when
// the offset lies outside the text. A character at the end is none.
std::ptrdiff_t PieceAt(const QString& text, const std::vector<int>& cuts, int offset,
                       QAccessible::TextBoundaryType type) {
    const int length = static_cast<int>(text.size());
    if (offset == -1) offset = length;
    if (length == 0 || offset < 0 || offset > length) return -1;
    if (offset == length) {
        if (type == QAccessible::CharBoundary) return -1;
        return static_cast<std::ptrdiff_t>(cuts.size()) - 2;
    }
    const auto next = std::upper_bound(cuts.begin(), cuts.end(), offset);
    return (next - cuts.begin()) - 1;
}

// Whether the end of the text ends a piece of its own for the toolkit.
bool EndIsACut(const QString& text, QAccessible::TextBoundaryType type) {
    if (type == QAccessible::CharBoundary) return true;
    if (type != QAccessible::WordBoundary && type != QAccessible::SentenceBoundary) return false;
    QTextBoundaryFinder finder(
        type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, text);
    finder.toEnd();
    return finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

}  // namespace

QString TextAtOffset(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end) {
    const std::vector<int> cuts = Cuts(text, type);
    return Piece(text, cuts, PieceAt(text, cuts, offset, type), start, end);
}

QString TextBeforeOffset(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end) {
    if (type == QAccessible::NoBoundary) return Piece(text, {}, -1, start, end);
    const std::vector<int> cuts = Cuts(text, type);
    const int length = static_cast<int>(text.size());
    if (offset == -1) offset = length;
    if (offset <= 0 || offset > length) return Piece(text, cuts, -1, start, end);
    if (offset == length) {
        // The end of the text ends a character, and a word or sentence where one ends
        // there: then the piece before it is the last one; otherwise the end lies in the
        // last piece, and the one before that is meant.
        const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(cuts.size()) - 2;
        return Piece(text, cuts, EndIsACut(text, type) ? last : last - 1, start, end);
    }
    // The piece before the one the offset starts or lies in.
    const auto next = std::upper_bound(cuts.begin(), cuts.end(), offset);
    return Piece(text, cuts, (next - cuts.begin()) - 2, start, end);
}

QString TextAfterOffset(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end) {
    if (type == QAccessible::NoBoundary) return Piece(text, {}, -1, start, end);
    const std::vector<int> cuts = Cuts(text, type);
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset >= length) return Piece(text, cuts, -1, start, end);
    const auto next = std::upper_bound(cuts.begin(), cuts.end(), offset);
    return Piece(text, cuts, (next - cuts.begin()), start, end);
}

TextRange ClampedRange(int start, int end, int length) {
    // A start outside the text: nothing, where it would be, whatever the end. A reader
    // walking back a character at a time (start - 1 to start) ends there; with -1 read as
    // the end, the walk would be handed the whole text again and again.
    if (start < 0 || start > length) {
        start = std::clamp(start, 0, length);
        return {start, start};
    }
    if (end == -1) end = length;
    return {start, std::clamp(end, start, length)};
}

int ClampedOffset(int offset, int length) { return std::clamp(offset, 0, length); }
