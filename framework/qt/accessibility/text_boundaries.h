// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the piece of a text a screen reader asks for (the character,
// word, sentence, line or paragraph at, before or after an offset), found in one pass
// over the text, whatever the offset and the boundary. The toolkit's own answers loop for
// ever for some of them (a word at the end of the text, a lone blank); these never do.
//
// The pieces are those of the toolkit, where its answers end: a word boundary cuts at
// the start and end of each word, a sentence boundary at each sentence, a line or
// paragraph boundary after each line feed, a character boundary between characters.
// At the end of the text a word, sentence or line is the last one (a character is none);
// an offset outside the text (other than -1, the end) has no piece: an empty text at -1.

#include <QAccessible>
#include <QString>

QString TextAtOffset(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end);
QString TextBeforeOffset(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end);
QString TextAfterOffset(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end);

// The one rule for offsets outside a text, wherever a reader gives them (in process or
// over the bus), for a text of `length` characters: a position is clamped to the text; a
// range that starts in the text is clamped at its end (an end of -1 is the end, one before
// the start makes it empty), one that starts outside it is empty where its start is
// clamped to. A single character outside the text is none.
struct TextRange {
    int start;
    int end;
};
TextRange ClampedRange(int start, int end, int length);
int ClampedOffset(int offset, int length);
