// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/list_widget.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>
#include <QToolTip>

#include <algorithm>
#include <string>

#include "framework/menus.h"
#include "framework/qt/key_codes.h"
#include "framework/qt/qt_text.h"

ListWidget::ListWidget(TListBox* owner) : owner_(owner) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
}

int ListWidget::RowHeight() const { return std::max(1, fontMetrics().height()); }
int ListWidget::VisibleRows() const { return std::max(1, viewport()->height() / RowHeight()); }

void ListWidget::UpdateRange() {
    QScrollBar* bar = verticalScrollBar();
    const int rows = owner_->Items()->Count();
    bar->setRange(0, std::max(0, rows - VisibleRows()));
    bar->setPageStep(VisibleRows());
}

void ListWidget::RowsChanged(int oldCount) {
    UpdateRange();
    const int top = verticalScrollBar()->value();
    const int count = owner_->Items()->Count();
    // Repaint only when a line that changed can be seen.
    if (count < oldCount) cutRows_.clear();
    if (count < oldCount || (count - 1 >= top && count - 1 <= top + VisibleRows())) viewport()->update();
}

int ListWidget::RowAt(int y) const { return verticalScrollBar()->value() + y / RowHeight(); }

QRect ListWidget::RowRect(int row) const {
    return QRect(0, (row - verticalScrollBar()->value()) * RowHeight(), viewport()->width(), RowHeight());
}

void ListWidget::Activate(int row) {
    owner_->SetItemIndex(row);
    owner_->DblClick();
}

void ListWidget::PopupAt(int row) {
    owner_->SetItemIndex(row);
    PopupAtSelection();
}

void ListWidget::PopupAtSelection() {
    TPopupMenu* menu = owner_->PopupMenu();
    if (!menu) return;
    const int row = owner_->ItemIndex();
    QRect r = row >= 0 ? RowRect(row) : RowRect(verticalScrollBar()->value());
    const int y = std::clamp(r.center().y(), 0, std::max(0, viewport()->height() - 1));
    const QPoint at = viewport()->mapToGlobal(QPoint(std::min(20, viewport()->width() / 2), y));
    // From the keyboard, with its first item active, as the reader announces it.
    menu->Popup(at.x(), at.y(), true);
}

void ListWidget::ShowRow(int row) {
    if (row < 0) return;
    QScrollBar* bar = verticalScrollBar();
    if (row < bar->value()) bar->setValue(row);
    if (row >= bar->value() + VisibleRows()) bar->setValue(row - VisibleRows() + 1);
}

void ListWidget::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const TStrings* items = owner_->Items();
    const int h = RowHeight();
    const int top = verticalScrollBar()->value();
    const int last = std::min(items->Count() - 1, top + VisibleRows());
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    // A dialog unit is a quarter of the average character width.
    const double dialogUnit = fontMetrics().averageCharWidth() / 4.0;
    option.setTabStopDistance(std::max(1.0, owner_->TabWidth() * dialogUnit));
    // Never lay out more of a very long line than the width can show.
    const int maxChars = viewport()->width() / std::max(1, fontMetrics().averageCharWidth() / 2) + 8;
    cutTop_ = top;
    cutRows_.assign(static_cast<size_t>(std::max(0, last - top + 1)), false);
    for (int row = top; row <= last; ++row) {
        const QRect r(0, (row - top) * h, viewport()->width(), h);
        const bool selected = row == owner_->ItemIndex();
        if (selected) p.fillRect(r, palette().color(QPalette::Highlight));
        p.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        std::string_view line = items->View(row);
        const bool shortened = line.size() > static_cast<size_t>(maxChars);
        if (shortened) line = line.substr(0, maxChars);
        const QRect textRect = r.adjusted(2, 0, 0, 0);
        const QString text = ToQt(std::string(line));
        if (!shortened && p.boundingRect(QRectF(textRect), text, option).right() <= textRect.right() + 1) {
            p.drawText(textRect, text, option);
        } else {
            cutRows_[static_cast<size_t>(row - top)] = true;
            DrawCut(p, textRect, text, option);
        }
        if (selected && hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
}

// A line longer than the row: as much of it as leaves room for an ellipsis at the
// right end of the row, cut after a whole character, so that no digit is taken for
// the last one. The whole line is in its tooltip and in what readers are told.
void ListWidget::DrawCut(QPainter& p, const QRect& textRect, const QString& text, const QTextOption& option) {
    const QString mark(QChar(0x2026));
    const qreal markWidth = p.boundingRect(QRectF(textRect), mark, option).width();
    const qreal room = textRect.width() - markWidth - 1;
    // The longest beginning of the line that fits the room (the widths of longer
    // beginnings never shrink).
    qsizetype fits = 0, tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype mid = fits + (tooLong - fits) / 2;
        if (p.boundingRect(QRectF(textRect), text.left(mid), option).width() <= room)
            fits = mid;
        else
            tooLong = mid;
    }
    p.drawText(textRect, text.left(fits), option);
    QTextOption right(option);
    right.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p.drawText(textRect.adjusted(0, 0, -1, 0), mark, right);
}

bool ListWidget::DrawnCut(int row) const {
    const int i = row - cutTop_;
    return i >= 0 && i < static_cast<int>(cutRows_.size()) && cutRows_[static_cast<size_t>(i)];
}

// Pointing at a line drawn cut shows the whole line, TABs as blanks, as readers
// hear it; a very long line in rows of a readable width, up to a limit.
bool ListWidget::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(e);
    auto* help = static_cast<QHelpEvent*>(e);
    const int row = RowAt(help->pos().y());
    if (row < 0 || row >= owner_->Items()->Count() || !DrawnCut(row)) {
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), LineTip(owner_->Items()->View(row)), viewport(), RowRect(row));
    return true;
}

QString ListWidget::LineTip(std::string_view line) {
    constexpr size_t kRow = 100, kRows = 20;
    const bool longer = line.size() > kRow * kRows;
    QString whole = ToQt(std::string(line.substr(0, kRow * kRows)));
    whole.replace(QChar('\t'), QChar(' '));
    QString tip;
    for (qsizetype at = 0; at < whole.size(); at += kRow) {
        if (at > 0) tip += QChar('\n');
        tip += whole.mid(at, kRow);
    }
    if (longer) tip += QChar(0x2026);
    return tip;
}

void ListWidget::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    UpdateRange();
}

void ListWidget::scrollContentsBy(int, int) { viewport()->update(); }

void ListWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        const int row = RowAt(static_cast<int>(e->position().y()));
        if (row < owner_->Items()->Count()) owner_->SetItemIndex(row);
    }
}

void ListWidget::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) {
        const int row = RowAt(std::clamp(static_cast<int>(e->position().y()), 0, viewport()->height() - 1));
        if (row < owner_->Items()->Count()) owner_->SetItemIndex(row);
    }
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        mousePressEvent(e);
        owner_->DblClick();
    }
}

void ListWidget::contextMenuEvent(QContextMenuEvent* e) {
    // The menu key, where the desktop turns it into a menu request, opens the menu
    // at the selected line, as Shift+F10 does; a right click opens it at the pointer
    // and leaves the selection alone.
    if (e->reason() == QContextMenuEvent::Keyboard) return PopupAtSelection();
    if (TPopupMenu* menu = owner_->PopupMenu()) menu->Popup(e->globalPos().x(), e->globalPos().y());
}

void ListWidget::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    // Come to from the keyboard, the list shows the line it is on.
    if (e->reason() != Qt::MouseFocusReason) ShowRow(owner_->ItemIndex());
    // The reader goes on to the selected line, as it does when the selection moves:
    // after it has heard of the list itself, which Qt tells once this returns.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus()) AnnounceListFocus(this);
        },
        Qt::QueuedConnection);
}

void ListWidget::keyPressEvent(QKeyEvent* e) {
    if (IsMenuKey(e)) {
        // Some desktops send the menu key as a menu request before the key itself;
        // the menu is opened once.
        if (TPopupMenu* menu = owner_->PopupMenu(); menu && !menu->IsOpen()) PopupAtSelection();
        return;
    }
    if (const WORD vk = VirtualKeyOf(e); vk && owner_->MenuShortCut(vk, ShiftStateOf(e))) return;
    if (owner_->OnKeyDown) {
        WORD vk = VirtualKeyOf(e);
        if (vk && !owner_->KeyDown(vk, ShiftStateOf(e))) return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter does what a double click does.
        owner_->DblClick();
        return;
    }
    const int count = owner_->Items()->Count();
    if (count == 0) return QAbstractScrollArea::keyPressEvent(e);
    int index = owner_->ItemIndex();
    switch (e->key()) {
        case Qt::Key_Up: index = std::max(0, index - 1); break;
        case Qt::Key_Down: index = std::min(count - 1, index + 1); break;
        case Qt::Key_Home: index = 0; break;
        case Qt::Key_End: index = count - 1; break;
        case Qt::Key_PageUp: index = std::max(0, index - VisibleRows()); break;
        case Qt::Key_PageDown: index = std::min(count - 1, std::max(0, index) + VisibleRows()); break;
        default: return QAbstractScrollArea::keyPressEvent(e);
    }
    owner_->SetItemIndex(index);
    ShowRow(index);
}

bool ListWidget::IsMenuKey(const QKeyEvent* e) {
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
           (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}
