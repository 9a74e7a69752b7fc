// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// A screen reader reviewing the entry field's text: the character, word, sentence, line
// or paragraph at, before and after every offset (the toolkit's own answers loop for
// ever at the end of the text and on a lone blank), and offsets, ranges and edits far
// outside the text, which are clamped to it; and what the guard on the accessibility bus
// answers itself of the text, which is what the field answers in process.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/edit.h"
#include "framework/forms.h"
#include "framework/qt/accessibility/guard_answers.h"
#include "framework/qt/accessibility/text_extents.h"
#include "framework/qt/widget_handle.h"

namespace {

class ReviewedField : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 100);
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 200, 21);
        field = static_cast<QLineEdit*>(NativeWidget(edit));
        form->Show();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(iface, nullptr);
        text = iface->textInterface();
        editable = iface->editableTextInterface();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(editable, nullptr);
    }

    QAccessibleInterface* iface() const { return QAccessible::queryAccessibleInterface(field); }

    std::unique_ptr<TForm> form;
    TEdit* edit = nullptr;
    QLineEdit* field = nullptr;
    QAccessibleTextInterface* text = nullptr;
    QAccessibleEditableTextInterface* editable = nullptr;
};

enum class Ask { At, Before, After };

struct Piece {
    const char* text;
    Ask ask;
    QAccessible::TextBoundaryType type;
    int offset;
    const char* piece;
    int start, end;
};

std::string Name(const Piece& p) {
    const char* asks[] = {"at", "before", "after"};
    return std::string("\"") + p.text + "\" " + asks[static_cast<int>(p.ask)] + " " + std::to_string(p.offset) +
           " boundary " + std::to_string(static_cast<int>(p.type));
}

QString Ask(QAccessibleTextInterface* text, enum Ask ask, int offset, QAccessible::TextBoundaryType type, int* start,
            int* end) {
    switch (ask) {
        case Ask::At: return text->textAtOffset(offset, type, start, end);
        case Ask::Before: return text->textBeforeOffset(offset, type, start, end);
        case Ask::After: return text->textAfterOffset(offset, type, start, end);
    }
    return QString();
}

}  // namespace

TEST_F(ReviewedField, EachPieceOfTheTextIsTheOneAReaderExpects) {
    using A = QAccessible;
    const Piece pieces[] = {
        // "12" as typed: the caret at its end, where Ctrl+Right leaves it.
        {"12", Ask::At, A::WordBoundary, 2, "12", 0, 2},
        {"12", Ask::At, A::WordBoundary, 0, "12", 0, 2},
        {"12", Ask::At, A::WordBoundary, 1, "12", 0, 2},
        {"12", Ask::At, A::SentenceBoundary, 2, "12", 0, 2},
        {"12", Ask::At, A::LineBoundary, 2, "12", 0, 2},
        {"12", Ask::At, A::ParagraphBoundary, 1, "12", 0, 2},
        {"12", Ask::At, A::CharBoundary, 1, "2", 1, 2},
        {"12", Ask::At, A::CharBoundary, 2, "", -1, -1},
        {"12", Ask::At, A::NoBoundary, 1, "12", 0, 2},
        {"12", Ask::Before, A::WordBoundary, 2, "12", 0, 2},
        {"12", Ask::Before, A::WordBoundary, 1, "", -1, -1},
        {"12", Ask::Before, A::CharBoundary, 2, "2", 1, 2},
        {"12", Ask::Before, A::CharBoundary, 1, "1", 0, 1},
        {"12", Ask::Before, A::CharBoundary, 0, "", -1, -1},
        {"12", Ask::Before, A::LineBoundary, 2, "", -1, -1},
        {"12", Ask::After, A::CharBoundary, 0, "2", 1, 2},
        {"12", Ask::After, A::CharBoundary, 1, "", -1, -1},
        {"12", Ask::After, A::WordBoundary, 0, "", -1, -1},
        {"12", Ask::After, A::WordBoundary, 2, "", -1, -1},
        // The lone blank the field holds after an operator.
        {" ", Ask::At, A::WordBoundary, 0, " ", 0, 1},
        {" ", Ask::At, A::WordBoundary, 1, " ", 0, 1},
        {" ", Ask::At, A::SentenceBoundary, 0, " ", 0, 1},
        {" ", Ask::At, A::CharBoundary, 0, " ", 0, 1},
        {" ", Ask::Before, A::WordBoundary, 1, "", -1, -1},
        {" ", Ask::After, A::WordBoundary, 0, "", -1, -1},
        // A number and the blank after it.
        {"17 ", Ask::At, A::WordBoundary, 0, "17", 0, 2},
        {"17 ", Ask::At, A::WordBoundary, 2, " ", 2, 3},
        {"17 ", Ask::At, A::WordBoundary, 3, " ", 2, 3},
        {"17 ", Ask::Before, A::WordBoundary, 3, "17", 0, 2},
        {"17 ", Ask::Before, A::WordBoundary, 2, "17", 0, 2},
        {"17 ", Ask::After, A::WordBoundary, 0, " ", 2, 3},
        {"17 ", Ask::After, A::WordBoundary, 1, " ", 2, 3},
        {"17 ", Ask::After, A::WordBoundary, 2, "", -1, -1},
        // Two lines, as a pasted text may bring.
        {"1\n2", Ask::At, A::LineBoundary, 0, "1\n", 0, 2},
        {"1\n2", Ask::At, A::LineBoundary, 3, "2", 2, 3},
        {"1\n2", Ask::Before, A::LineBoundary, 2, "1\n", 0, 2},
        {"1\n2", Ask::After, A::LineBoundary, 0, "2", 2, 3},
        // Outside the text: nothing, and -1 is the end.
        {"12", Ask::At, A::WordBoundary, 3, "", -1, -1},
        {"12", Ask::At, A::WordBoundary, -1, "12", 0, 2},
        {"12", Ask::At, A::WordBoundary, INT_MIN, "", -1, -1},
        {"12", Ask::At, A::WordBoundary, INT_MAX, "", -1, -1},
        {"12", Ask::Before, A::SentenceBoundary, INT_MAX, "", -1, -1},
        {"12", Ask::After, A::LineBoundary, INT_MIN, "", -1, -1},
        {"", Ask::At, A::WordBoundary, 0, "", -1, -1},
        {"", Ask::Before, A::CharBoundary, 0, "", -1, -1},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(Name(p));
        edit->SetText(p.text);
        int start = -2;
        int end = -2;
        EXPECT_EQ(Ask(text, p.ask, p.offset, p.type, &start, &end), QString::fromLatin1(p.piece));
        EXPECT_EQ(start, p.start);
        EXPECT_EQ(end, p.end);
    }
}

TEST_F(ReviewedField, EveryBoundaryAtEveryOffsetAnswersAPieceOfTheText) {
    // Each answer is nothing (-1, -1) or a piece of the text where it says; the piece at
    // an offset holds it; the piece before ends where the one at begins, and the one
    // after begins where it ends.
    const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary,  QAccessible::LineBoundary,
                                                   QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
    for (const char* t : {"12", " ", "17 ", "", "  12 + 3,5. Nun\n= 15,5 ", "a", "\n", "1,5\n\n2"}) {
        edit->SetText(t);
        const QString all = field->text();
        const int length = static_cast<int>(all.size());
        for (QAccessible::TextBoundaryType type : types) {
            for (int offset : {INT_MIN, -2, -1, 0, 1, 2, 3, length - 1, length, length + 1, INT_MAX}) {
                SCOPED_TRACE(std::string("\"") + t + "\" offset " + std::to_string(offset) + " boundary " +
                             std::to_string(static_cast<int>(type)));
                int starts[3], ends[3];
                QString pieces[3];
                for (int ask = 0; ask < 3; ++ask) {
                    pieces[ask] = Ask(text, static_cast<enum Ask>(ask), offset, type, &starts[ask], &ends[ask]);
                    if (starts[ask] == -1) {
                        EXPECT_EQ(ends[ask], -1);
                        EXPECT_TRUE(pieces[ask].isEmpty());
                        continue;
                    }
                    EXPECT_GE(starts[ask], 0);
                    EXPECT_LT(starts[ask], ends[ask]);
                    EXPECT_LE(ends[ask], length);
                    EXPECT_EQ(pieces[ask], all.mid(starts[ask], ends[ask] - starts[ask]));
                }
                const int at = offset == -1 ? length : offset;
                if (starts[0] >= 0) {
                    EXPECT_LE(starts[0], at);
                    EXPECT_TRUE(at < ends[0] || (at == length && ends[0] == length));
                    if (starts[1] >= 0 && at < length) {
                        EXPECT_EQ(ends[1], starts[0]);
                    }
                    if (starts[2] >= 0) {
                        EXPECT_EQ(starts[2], ends[0]);
                    }
                } else if (at >= 0 && at < length) {
                    ADD_FAILURE() << "no piece at an offset inside the text";
                }
            }
        }
    }
}

TEST_F(ReviewedField, OffsetsRangesAndEditsFarOutsideTheTextAreClampedToIt) {
    edit->SetText("12");
    EXPECT_EQ(text->characterRect(INT_MIN), QRect());
    EXPECT_EQ(text->characterRect(2), QRect());
    EXPECT_EQ(text->characterRect(INT_MAX), QRect());
    EXPECT_FALSE(text->characterRect(1).isEmpty());
    EXPECT_EQ(text->text(0, INT_MAX), QString("12"));
    EXPECT_EQ(text->text(INT_MIN, INT_MAX), QString());
    EXPECT_EQ(text->text(-2, -1), QString());
    EXPECT_EQ(text->text(1, -1), QString("2"));
    EXPECT_EQ(text->text(INT_MAX, 0), QString());
    EXPECT_EQ(text->characterCount(), 2);

    text->setSelection(0, 1, INT_MAX);
    int start = -2;
    int end = -2;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    text->setCursorPosition(INT_MAX);
    EXPECT_EQ(text->cursorPosition(), 2);
    text->setCursorPosition(INT_MIN);
    EXPECT_EQ(text->cursorPosition(), 0);

    struct Edit {
        int start, end;
        const char* inserted;
        const char* result;
    };
    for (const Edit& e :
         {Edit{INT_MAX, INT_MAX, "3", "123"}, Edit{INT_MIN, INT_MIN, "0", "0123"}, Edit{0, -16777216, "", "0123"},
          Edit{INT_MIN, INT_MAX, "", "0123"}, Edit{1, INT_MAX, "", "0"}, Edit{5, 1, "7", "07"}}) {
        SCOPED_TRACE(std::to_string(e.start) + ".." + std::to_string(e.end));
        editable->replaceText(e.start, e.end, QString::fromLatin1(e.inserted));
        EXPECT_EQ(edit->Text(), e.result);
    }
    editable->insertText(INT_MAX, QStringLiteral("9"));
    EXPECT_EQ(edit->Text(), "079");
    editable->deleteText(INT_MIN, 1);
    EXPECT_EQ(edit->Text(), "079");
    editable->deleteText(0, 1);
    EXPECT_EQ(edit->Text(), "79");
}

// Over the bus the guard finds the pieces of the text and the extents of a range itself;
// each is what the field answers in process, given as AT-SPI names the boundaries.
TEST_F(ReviewedField, TheGuardsOwnTextAnswersAreTheFieldsOwn) {
    edit->SetText("12 34");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    using A = QAccessible;
    struct Boundary {
        uint atSpi;  // AT-SPI's text boundary type
        A::TextBoundaryType type;
    };
    const Boundary boundaries[] = {{0, A::CharBoundary},     {1, A::WordBoundary},     {2, A::WordBoundary},
                                   {3, A::SentenceBoundary}, {4, A::SentenceBoundary}, {5, A::LineBoundary},
                                   {6, A::LineBoundary}};
    for (enum Ask ask : {Ask::At, Ask::Before, Ask::After}) {
        const char* member = ask == Ask::At       ? "GetTextAtOffset"
                             : ask == Ask::Before ? "GetTextBeforeOffset"
                                                  : "GetTextAfterOffset";
        for (const Boundary& b : boundaries) {
            for (int offset : {INT_MIN, -1, 0, 1, 2, 3, 5, 6, INT_MAX}) {
                SCOPED_TRACE(std::string(member) + " " + std::to_string(b.atSpi) + " at " + std::to_string(offset));
                int start = -2;
                int end = -2;
                const QString piece = Ask(text, ask, offset, b.type, &start, &end);
                const BusCall call{"org.a11y.atspi.Text", member, "iu", {offset, b.atSpi}};
                EXPECT_EQ(OwnTextAnswer(iface, call), (QList<QVariant>{piece, start, end}));
            }
        }
    }
    const BusCall word{"org.a11y.atspi.Text", "GetTextAtOffset", "iu", {3, 1u}};
    EXPECT_EQ(OwnTextAnswer(iface, word), (QList<QVariant>{"34", 3, 5}));

    // The extents of a range on the screen: its characters' in the text, or none.
    QRect all;
    for (int i = 0; i < 5; ++i) all |= text->characterRect(i);
    const QRect second = text->characterRect(1);
    ASSERT_FALSE(second.isEmpty());
    struct Range {
        int start, end;
        QRect rect;
    };
    for (const Range& r : {Range{0, INT_MAX, all}, Range{0, -1, all}, Range{INT_MIN, INT_MAX, QRect()},
                           Range{1, 2, second}, Range{1, INT_MIN, QRect()}, Range{5, 9, QRect()}}) {
        SCOPED_TRACE(std::to_string(r.start) + ".." + std::to_string(r.end));
        const BusCall call{"org.a11y.atspi.Text", "GetRangeExtents", "iiu", {r.start, r.end, 0u}};
        const QList<QVariant> expected = r.rect.isNull()
                                             ? QList<QVariant>{-1, -1, 0, 0}
                                             : QList<QVariant>{r.rect.x(), r.rect.y(), r.rect.width(), r.rect.height()};
        EXPECT_EQ(OwnTextAnswer(iface, call), expected);
    }
}

namespace {

// What the guard answers for the extents of a range, as a rectangle (null for none).
QRect RangeExtents(QAccessibleInterface* iface, int start, int end) {
    const BusCall call{"org.a11y.atspi.Text", "GetRangeExtents", "iiu", {start, end, 0u}};
    const QList<QVariant> answer = OwnTextAnswer(iface, call);
    if (answer == QList<QVariant>{-1, -1, 0, 0}) return QRect();
    return QRect(answer.at(0).toInt(), answer.at(1).toInt(), answer.at(2).toInt(), answer.at(3).toInt());
}

// The union of the range's characters, each asked for on its own: the answer the range's
// extents must equal.
QRect UnionOfCharacters(QAccessibleTextInterface* text, int start, int end) {
    const int length = text->characterCount();
    if (start < 0 || start > length) return QRect();
    if (end == -1 || end > length) end = length;
    QRect all;
    for (int i = start; i < end; ++i) all |= text->characterRect(i);
    return all;
}

}  // namespace

// A character's box stands where the text between it and the caret puts it, as wide as
// the character alone; a range's box is the union of its characters', whatever the text
// (kerned pairs, blanks, a comma), the caret and the range (empty, reversed, partly or
// wholly outside the text).
TEST_F(ReviewedField, ARangesExtentsAreTheUnionOfItsCharacters) {
    const QFontMetrics metrics(field->font());
    for (const char* t : {"1234567890", "-0,75", "12 + 3,5 = 15,5 ", "AVATAR To Wa.", "ff fi LT", "  ", "7"}) {
        edit->SetText(t);
        const QString all = field->text();
        const int length = static_cast<int>(all.size());
        for (int caret : {0, 1, length / 2, length - 1, length}) {
            text->setCursorPosition(caret);
            caret = text->cursorPosition();
            const QRect at = text->characterRect(caret < length ? caret : 0);
            for (int i = 0; i < length; ++i) {
                SCOPED_TRACE(std::string("\"") + t + "\" caret " + std::to_string(caret) + " character " +
                             std::to_string(i));
                const QRect box = text->characterRect(i);
                EXPECT_EQ(box.width(), metrics.horizontalAdvance(all.at(i)));
                const int fromCaret = i >= caret ? metrics.horizontalAdvance(all.mid(caret, i - caret))
                                                 : -metrics.horizontalAdvance(all.mid(i, caret - i));
                if (caret < length) {
                    EXPECT_EQ(box.x() - at.x(), fromCaret);
                }
            }
            for (int start : {INT_MIN, -2, -1, 0, 1, 2, length / 2, length - 1, length, length + 1, INT_MAX}) {
                for (int end : {INT_MIN, -2, -1, 0, 1, 2, length / 2, length - 1, length, length + 1, INT_MAX}) {
                    SCOPED_TRACE(std::string("\"") + t + "\" caret " + std::to_string(caret) + " range " +
                                 std::to_string(start) + ".." + std::to_string(end));
                    EXPECT_EQ(RangeExtents(iface(), start, end), UnionOfCharacters(text, start, end));
                }
            }
        }
    }
}

// The box of a long entry's range: each character measured a bounded number of times,
// however far from the caret, never the whole text up to it again (which costs the
// square of the length: seconds at ten thousand digits).
TEST_F(ReviewedField, ALongEntrysRangeIsMeasuredInOneWalk) {
    constexpr int kLength = 3000;
    std::string digits;
    while (digits.size() < kLength) digits += "1234567890,-";
    digits.resize(kLength);
    edit->SetText(digits);
    ASSERT_EQ(text->characterCount(), kLength);
    for (int caret : {0, kLength / 3, kLength}) {
        text->setCursorPosition(caret);
        SCOPED_TRACE("caret " + std::to_string(caret));
        const qint64 before = CharactersMeasured();
        const QRect whole = RangeExtents(iface(), 0, kLength);
        const qint64 measured = CharactersMeasured() - before;
        EXPECT_LE(measured, 3 * kLength) << "characters measured for the range's box";
        EXPECT_EQ(whole, UnionOfCharacters(text, 0, kLength));
        // A short range far from the caret costs no more than the whole.
        const qint64 again = CharactersMeasured();
        const QRect end = RangeExtents(iface(), kLength - 2, kLength);
        EXPECT_LE(CharactersMeasured() - again, 3 * kLength);
        EXPECT_EQ(end, UnionOfCharacters(text, kLength - 2, kLength));
    }
}

// The same for a font that kerns its pairs (the field's own lays its Latin text out
// without): a kerned pair counts in the walk as in the text between caret and character.
TEST(CharacterBoxes, ARangesBoxIsTheUnionOfItsCharactersInAKerningFont) {
    QFont kerning(QStringLiteral("DejaVu Sans"), 11);
    kerning.setKerning(true);
    const QFontMetricsF metrics(kerning);
    ASSERT_NE(metrics.horizontalAdvance(QStringLiteral("To")),
              metrics.horizontalAdvance(QStringLiteral("T")) + metrics.horizontalAdvance(QStringLiteral("o")))
        << "the font kerns no pair here";
    for (const char* t : {"AVATAR To Wa.", "Tote LTA", "1234,5"}) {
        const QString all = QString::fromLatin1(t);
        const int length = static_cast<int>(all.size());
        for (int caret : {0, 3, length}) {
            const CaretLine line{all, kerning, caret, QRect(40, 5, 1, 14)};
            for (int start = 0; start <= length; ++start) {
                for (int end = start; end <= length; ++end) {
                    SCOPED_TRACE(std::string("\"") + t + "\" caret " + std::to_string(caret) + " range " +
                                 std::to_string(start) + ".." + std::to_string(end));
                    QRect united;
                    for (int i = start; i < end; ++i) united |= CharacterBox(line, i);
                    EXPECT_EQ(RangeBox(line, start, end), united);
                }
            }
        }
    }
}
