// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: where the characters of a one-line text stand, as a screen
// reader asks for them. A character's box is as wide as the character alone and as high
// as the caret, and stands where the text between it and the caret puts it: the toolkit
// places the caret (scrolled, aligned), the rest is measured from there.
//
// The box of a range is the union of its characters' boxes, found in one walk from the
// caret: each character is measured with its neighbour (so that a pair's kerning counts
// as it does in the text between), never the whole text up to it again. Where the width
// of a text is the sum of its pairs' (the field's Latin text is laid out without shaping,
// so kerning is all that joins two characters), the walk gives each box exactly where
// the character alone is measured; a tab, whose width depends on where it stands, is
// measured as a character like the others.

#include <QFont>
#include <QRect>
#include <QString>
#include <QtGlobal>

// A line of text and its caret: the caret's offset in the text and its rectangle, in the
// coordinates the boxes are wanted in.
struct CaretLine {
    QString text;
    QFont font;
    int caret = 0;
    QRect caretRect;
};

// The box of the character at `offset`, none (a null rectangle) outside the text.
QRect CharacterBox(const CaretLine& line, int offset);
// The union of the boxes of the characters from `start` to before `end`, offsets in the
// text (0 <= start, end <= the length); none for an empty range.
QRect RangeBox(const CaretLine& line, int start, int end);

// The characters measured so far, all texts together: for the tests that keep what an
// answer costs in line with its text.
qint64 CharactersMeasured();

// A text interface that finds the box of a range itself (RangeBox) rather than character
// by character, each measured from the caret again.
class RangeBoxInterface {
public:
    virtual ~RangeBoxInterface() = default;
    // The union of the characters' boxes from `start` to before `end`, as characterRect
    // gives each of them.
    virtual QRect rangeRect(int start, int end) const = 0;
};
