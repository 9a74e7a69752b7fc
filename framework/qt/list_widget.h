// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the widget that draws a list box (list_widget.cpp). It draws
// only the visible lines straight from the list's storage; accessibility/list_accessible.cpp
// shows the same lines to screen readers.

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>

#include <string_view>
#include <vector>

#include "framework/list_box.h"
#include "framework/qt/widget_handle.h"

class QPainter;
class QTextOption;

class ListWidget;

// How screen readers see the list (accessibility/list_accessible.cpp).
void InstallListAccessibility();
void AnnounceListFocus(ListWidget* list);

// Draws only the visible lines straight from the list's storage, so the cost of a
// new line does not grow with the length of the list.
class ListWidget : public QAbstractScrollArea {
public:
    explicit ListWidget(TListBox* owner);

    int RowHeight() const;
    int VisibleRows() const;

    void UpdateRange();
    void RowsChanged(int oldCount);

    int RowAt(int y) const;

    // Where a line is drawn, in viewport coordinates (outside it when scrolled away).
    QRect RowRect(int row) const;

    TListBox* Owner() const { return owner_; }

    // A line's default action, from a screen reader: what a double click on it does.
    void Activate(int row);
    void PopupAt(int row);

    // Opens the popup menu from the keyboard: at the selected line, or at the top of
    // the list when none is selected, kept inside the visible part.
    void PopupAtSelection();

    // Scrolls as little as needed to show the line.
    void ShowRow(int row);

protected:
    void paintEvent(QPaintEvent*) override;
    bool viewportEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int, int) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // A line longer than the row, drawn cut with an ellipsis (list_widget.cpp).
    static void DrawCut(QPainter& p, const QRect& textRect, const QString& text, const QTextOption& option);
    // Whether the line was drawn cut, as the last paint drew it.
    bool DrawnCut(int row) const;
    static QString LineTip(std::string_view line);
    static bool IsMenuKey(const QKeyEvent* e);

    TListBox* owner_;
    // Which of the rows on show the last paint drew cut, from the row cutTop_ on.
    std::vector<bool> cutRows_;
    int cutTop_ = 0;
};

// The list widget of a list box.
inline ListWidget* ListOf(const TListBox* list) { return static_cast<ListWidget*>(NativeWidget(list)); }
