// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// How a screen reader sees a list box: a table of its lines, made on request, and the
// events that tell a listening reader of new lines, a cleared list and a moved
// selection.
#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <vector>

#include "framework/list_box.h"
#include "framework/qt/accessibility/part_accessible.h"
#include "framework/qt/accessibility/readers.h"
#include "framework/qt/list_widget.h"
#include "framework/qt/qt_text.h"

namespace {

class NoCellAccessible;

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
using TableSelection = QAccessibleSelectionInterface;
#else
struct TableSelection {};  // Qt 6.4 has no selection interface
#endif

// How a screen reader sees the list: a table of one column whose cells are its lines,
// each row a line. A table, not a list: a reader tells a list's size by asking for every
// item in turn, a minute on a list of 100,000 lines each time the list gets the focus,
// while a table tells its rows at once. The lines have no widgets of their own; an
// interface for a line is made when a reader first asks for it and kept until the lines
// are cleared, so that every reference a reader was handed goes on answering (a reader
// walking the list, or holding its children, finds them all), a long list costs nothing
// up front, and walking it again costs no more memory.
//
// From Qt 6.5 on the table also tells its selection as a selection of its children (a
// reader selects nothing through it either). A reader reviewing the window flat takes a
// table that tells its selection so for the lines it shows; one that does not, it takes
// for a line of its own, its name, between the lines around it (the display above the
// entry field is then two lines up).
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface, public TableSelection {
public:
    explicit ListAccessible(ListWidget* w) : QAccessibleWidget(w, QAccessible::Table) {}
    ~ListAccessible() override;

    ListWidget* List() const { return static_cast<ListWidget*>(widget()); }

    int childCount() const override { return List()->Owner()->Items()->Count(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override {
        const int row = List()->Owner()->ItemIndex();
        return List()->hasFocus() && row >= 0 ? child(row) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        if (t == QAccessible::SelectionInterface) return static_cast<QAccessibleSelectionInterface*>(this);
#endif
        return QAccessibleWidget::interface_cast(t);
    }

    // The table: one column, a row a line, at most the selected line selected. A reader
    // selects nothing through it; the keys do.
    int rowCount() const override { return childCount(); }
    int columnCount() const override { return 1; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    QList<int> selectedRows() const override {
        const int row = List()->Owner()->ItemIndex();
        return row >= 0 ? QList<int>{row} : QList<int>{};
    }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows()) cells.append(child(row));
        return cells;
    }
    bool isRowSelected(int row) const override { return row >= 0 && row == List()->Owner()->ItemIndex(); }
    QList<int> selectedColumns() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    bool isColumnSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // The same selection, of the table's children.
    int selectedItemCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface*> selectedItems() const override { return selectedCells(); }
    bool select(QAccessibleInterface*) override { return false; }
    bool unselect(QAccessibleInterface*) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }
#endif

    // The interface of a line if one has been made, without making one.
    QAccessibleInterface* Existing(int row) const {
        if (row < 0 || static_cast<std::size_t>(row) >= ids_.size() || !ids_[static_cast<std::size_t>(row)])
            return nullptr;
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(row)]);
    }

    template <class F>
    void ForEachExisting(F f) const {
        for (QAccessible::Id id : ids_)
            if (QAccessibleInterface* line = id ? QAccessible::accessibleInterface(id) : nullptr) f(line);
    }

    // Lets go of every line's interface (the lines are gone). Taken from the list
    // first: from Qt 6.11 on, the toolkit tells the bridge of each as it goes, and the
    // bridge may ask the table about it meanwhile.
    void Forget() {
        std::vector<QAccessible::Id> gone;
        gone.swap(ids_);
        for (QAccessible::Id id : gone)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

private:
    // The interface of each row a reader has asked for (0 for none yet).
    mutable std::vector<QAccessible::Id> ids_;
    mutable NoCellAccessible* noCell_ = nullptr;
};

// A line: its text, its place as a cell of the table, and two actions, the default one
// doing what a double click on it does, the other opening the list's menu at it.
class LineAccessible : public PartAccessible<ListWidget>,
                       public QAccessibleActionInterface,
                       public QAccessibleTableCellInterface {
public:
    LineAccessible(ListWidget* list, int row) : PartAccessible(list), row_(row) {}

    int Row() const { return row_; }
    ListWidget* List() const { return Widget(); }

    // Valid as long as the list is: when the lines are cleared, the reader is told of
    // each line's end through this interface before it is let go.
    bool Shown() const { return List() && row_ < List()->Owner()->Items()->Count(); }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !Shown()) return QString();
        // A TAB only lines up the columns; read aloud it is a blank.
        QString line = ToQt(std::string(List()->Owner()->Items()->View(row_)));
        line.replace(QChar('\t'), QChar(' '));
        return line;
    }

    QRect rect() const override {
        if (!Shown()) return QRect();
        const QRect r = List()->RowRect(row_);
        return QRect(List()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    int rowIndex() const override { return row_; }
    int columnIndex() const override { return 0; }
    int rowExtent() const override { return 1; }
    int columnExtent() const override { return 1; }
    bool isSelected() const override { return Shown() && row_ == List()->Owner()->ItemIndex(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    QAccessibleInterface* table() const override { return parent(); }
    QStringList actionNames() const override {
        return Shown() ? QStringList{pressAction(), showMenuAction()} : QStringList();
    }
    void doAction(const QString& action) override {
        if (!Shown() || !AssistiveActionAllowed(List())) return;
        if (action == pressAction()) List()->Activate(row_);
        if (action == showMenuAction() && List()->Owner()->PopupMenu()) List()->PopupAt(row_);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QStringLiteral("Return")};
        if (action == showMenuAction()) return {QStringLiteral("Shift+F10")};
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!Shown()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        const bool selected = isSelected();
        s.selected = selected;
        s.focused = selected && List()->hasFocus();
        if (!List()->viewport()->rect().intersects(List()->RowRect(row_))) s.offscreen = s.invisible = true;
        return s;
    }

private:
    int row_;
};

// What the table answers for a cell outside it. A reader that asks for one is given
// this empty, invalid cell instead of none: the toolkit's bridge would follow a missing
// cell to ask for its extent and end the program.
class NoCellAccessible : public PartAccessible<ListWidget>, public QAccessibleTableCellInterface {
public:
    using PartAccessible::PartAccessible;

    QString text(QAccessible::Text) const override { return QString(); }
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invalid = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    int rowIndex() const override { return -1; }
    int columnIndex() const override { return -1; }
    int rowExtent() const override { return 0; }
    int columnExtent() const override { return 0; }
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    QAccessibleInterface* table() const override { return parent(); }
};

ListAccessible::~ListAccessible() {
    Forget();
    if (noCell_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(noCell_));
}

QAccessibleInterface* ListAccessible::cellAt(int row, int column) const {
    if (column == 0 && row >= 0 && row < childCount()) return child(row);
    if (!noCell_) {
        noCell_ = new NoCellAccessible(List());
        QAccessible::registerAccessibleInterface(noCell_);
    }
    return noCell_;
}

QAccessibleInterface* ListAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    if (QAccessibleInterface* known = Existing(index)) return known;
    const auto row = static_cast<std::size_t>(index);
    if (ids_.size() <= row) ids_.resize(row + 1, 0);
    auto* line = new LineAccessible(List(), index);
    ids_[row] = QAccessible::registerAccessibleInterface(line);
    return line;
}

int ListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    auto* line = dynamic_cast<const LineAccessible*>(child);
    return line && line->List() == List() && line->Shown() ? line->Row() : -1;
}

// The line at a point of the list, its frame included: the line drawn there, or the
// nearest one. A reader finds the lines a table shows by the cells at its corners
// (flat review asks for those at the table's top left and bottom right), and a list
// of a few lines has none drawn at its bottom.
QAccessibleInterface* ListAccessible::childAt(int x, int y) const {
    ListWidget* list = List();
    const int count = childCount();
    if (count == 0 || !list->rect().contains(list->mapFromGlobal(QPoint(x, y)))) return nullptr;
    const QPoint p = list->viewport()->mapFromGlobal(QPoint(x, y));
    const int row = list->RowAt(std::clamp(p.y(), 0, std::max(0, list->viewport()->height() - 1)));
    return child(std::min(row, count - 1));
}

QAccessibleInterface* ListAccessibleFactory(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<ListWidget*>(object)) return new ListAccessible(w);
    return nullptr;
}

// The list's interface, or nullptr when no screen reader has asked for one and none
// listens: then nothing is made.
ListAccessible* AccessibleOf(ListWidget* w) {
    if (!ScreenReaderListens()) return nullptr;
    return static_cast<ListAccessible*>(QAccessible::queryAccessibleInterface(w));
}

}  // namespace

void AnnounceListFocus(ListWidget* list) {
    if (ListAccessible* a = AccessibleOf(list)) {
        if (QAccessibleInterface* line = a->focusChild()) {
            QAccessibleEvent event(line, QAccessible::Focus);
            Announce(&event);
        }
    }
}

namespace {

// A list that gets the focus with a line to be on: the reader hears of the line (its
// focus follows at once), not of the list, which a reader would read by searching
// every line for the focused one, a long wait on a long list.
bool ListFocusGoesToItsLine(QAccessibleEvent* event) {
    auto* list = dynamic_cast<ListWidget*>(event->object());
    if (!list || list->Owner()->ItemIndex() < 0 || event->child() >= 0) return false;
    if (event->type() == QAccessible::Focus) return true;
    if (event->type() != QAccessible::StateChanged) return false;
    return static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().focused;
}

}  // namespace

void InstallListAccessibility() {
    InstallAccessibleFactory(&ListAccessibleFactory);
    AddAccessibilityEventFilter(&ListFocusGoesToItsLine);
}

void TListBox::AnnounceRows(int oldCount, int count) {
    ListAccessible* a = AccessibleOf(ListOf(this));
    if (!a) return;
    if (count < oldCount) {
        // Cleared: every line the reader knows of is gone; it is told so, line by line,
        // before the interfaces go. From Qt 6.11 on, the toolkit tells it as each goes.
#if QT_VERSION < QT_VERSION_CHECK(6, 11, 0)
        a->ForEachExisting([](QAccessibleInterface* line) {
            QAccessibleEvent event(line, QAccessible::ObjectDestroyed);
            Announce(&event);
        });
#endif
        a->Forget();
        return;
    }
    // A new line: announced as a new child. A reader speaks nothing of a list without
    // the focus, so a list that announces its new lines also has each said through the
    // focused field.
    for (int row = oldCount; row < count; ++row) {
        QAccessibleInterface* line = a->child(row);
        QAccessibleEvent event(line, QAccessible::ObjectCreated);
        Announce(&event);
        if (announcesNewLines_ && !ListOf(this)->hasFocus()) NotifyReader(line->text(QAccessible::Name).simplified());
    }
}

void TListBox::AnnounceSelection(int oldIndex, int index) {
    ListAccessible* a = AccessibleOf(ListOf(this));
    if (!a) return;
    QAccessible::State selected;
    selected.selected = true;
    if (oldIndex >= 0) {
        if (QAccessibleInterface* line = a->Existing(oldIndex)) {
            QAccessibleStateChangeEvent event(line, selected);
            Announce(&event);
        }
    }
    if (index < 0) return;
    QAccessibleInterface* line = a->child(index);
    QAccessibleStateChangeEvent changed(line, selected);
    Announce(&changed);
    QAccessibleEvent selection(line, QAccessible::Selection);
    Announce(&selection);
    if (ListOf(this)->hasFocus()) {
        QAccessibleEvent focus(line, QAccessible::Focus);
        Announce(&focus);
    }
}
