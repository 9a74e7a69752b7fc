// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/accessibility/text_extents.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>

namespace {

// Counted here, where every text of a box is measured; the answers come on the GUI
// thread alone.
qint64 measured = 0;

int Width(const QFontMetrics& metrics, const QString& text) {
    measured += text.size();
    return metrics.horizontalAdvance(text);
}

// The widths a walk needs, each measured once: a character alone and two side by side,
// unrounded (exact in the toolkit's 1/64 pixel, so sums of them are exact too), and the
// width of a character's box, rounded.
class Measures {
public:
    explicit Measures(const QFont& font) : metrics_(font), exact_(font) {}

    qreal Alone(QChar c) { return Exact(QString(c)); }
    qreal Pair(QChar a, QChar b) {
        const QChar pair[] = {a, b};
        return Exact(QString(pair, 2));
    }
    int BoxWidth(QChar c) {
        auto known = boxWidths_.constFind(c.unicode());
        if (known != boxWidths_.constEnd()) return *known;
        ++measured;
        return boxWidths_[c.unicode()] = metrics_.horizontalAdvance(c);
    }

private:
    qreal Exact(const QString& text) {
        auto known = widths_.constFind(text);
        if (known != widths_.constEnd()) return *known;
        measured += text.size();
        return widths_[text] = exact_.horizontalAdvance(text);
    }

    QFontMetrics metrics_;
    QFontMetricsF exact_;
    QHash<QString, qreal> widths_;
    QHash<char16_t, int> boxWidths_;
};

}  // namespace

QRect CharacterBox(const CaretLine& line, int offset) {
    const QString& all = line.text;
    if (offset < 0 || offset >= all.size()) return QRect();
    const QFontMetrics metrics(line.font);
    int x = line.caretRect.center().x();
    if (offset >= line.caret)
        x += Width(metrics, all.mid(line.caret, offset - line.caret));
    else
        x -= Width(metrics, all.mid(offset, line.caret - offset));
    ++measured;
    return QRect(x, line.caretRect.top(), metrics.horizontalAdvance(all.at(offset)), line.caretRect.height());
}

QRect RangeBox(const CaretLine& line, int start, int end) {
    const QString& all = line.text;
    const int caret = line.caret;
    const int middle = line.caretRect.center().x();
    Measures measures(line.font);
    QRect box;
    auto add = [&](int i, int x) {
        box |= QRect(x, line.caretRect.top(), measures.BoxWidth(all.at(i)), line.caretRect.height());
    };
    // After the caret: the width of the text from the caret to each character, which
    // each character adds to as it joins the end of that text.
    qreal reach = 0;
    for (int i = caret; i < end; ++i) {
        if (i > caret)
            reach += i - 1 == caret ? measures.Alone(all[i - 1])
                                    : measures.Pair(all[i - 2], all[i - 1]) - measures.Alone(all[i - 2]);
        if (i >= start) add(i, middle + qRound(reach));
    }
    // Before it: the width of the text from each character to the caret, which each
    // character adds to as it joins the start of that text.
    reach = 0;
    for (int i = caret - 1; i >= start; --i) {
        reach +=
            i + 1 == caret ? measures.Alone(all[i]) : measures.Pair(all[i], all[i + 1]) - measures.Alone(all[i + 1]);
        if (i < end) add(i, middle - qRound(reach));
    }
    return box;
}

qint64 CharactersMeasured() { return measured; }
