#include "framework/list_box.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>

#include <algorithm>
#include <deque>
#include <map>

#include "framework/forms.h"
#include "framework/menus.h"
#include "framework/qt/impl.h"

// Draws only the visible lines straight from the list's storage, so the cost of a
// new line does not grow with the length of the list.
class ListWidget : public QAbstractScrollArea {
public:
    explicit ListWidget(TListBox* owner) : owner_(owner) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
        verticalScrollBar()->setSingleStep(1);
    }

    int RowHeight() const { return std::max(1, fontMetrics().height()); }
    int VisibleRows() const { return std::max(1, viewport()->height() / RowHeight()); }

    void UpdateRange() {
        QScrollBar* bar = verticalScrollBar();
        const int rows = owner_->Items()->Count();
        bar->setRange(0, std::max(0, rows - VisibleRows()));
        bar->setPageStep(VisibleRows());
    }

    void RowsChanged(int oldCount) {
        UpdateRange();
        const int top = verticalScrollBar()->value();
        const int count = owner_->Items()->Count();
        // Repaint only when a line that changed can be seen.
        if (count < oldCount || (count - 1 >= top && count - 1 <= top + VisibleRows()))
            viewport()->update();
    }

    int RowAt(int y) const { return verticalScrollBar()->value() + y / RowHeight(); }

    // Where a line is drawn, in viewport coordinates (outside it when scrolled away).
    QRect RowRect(int row) const {
        return QRect(0, (row - verticalScrollBar()->value()) * RowHeight(), viewport()->width(), RowHeight());
    }

    TListBox* Owner() const { return owner_; }

    // Opens the popup menu from the keyboard: at the selected line, or at the top of
    // the list when none is selected, kept inside the visible part.
    void PopupAtSelection() {
        TPopupMenu* menu = owner_->PopupMenu();
        if (!menu) return;
        const int row = owner_->ItemIndex();
        QRect r = row >= 0 ? RowRect(row) : RowRect(verticalScrollBar()->value());
        const int y = std::clamp(r.center().y(), 0, std::max(0, viewport()->height() - 1));
        const QPoint at = viewport()->mapToGlobal(QPoint(std::min(20, viewport()->width() / 2), y));
        menu->Popup(at.x(), at.y());
    }

protected:
    void paintEvent(QPaintEvent*) override {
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
        for (int row = top; row <= last; ++row) {
            const QRect r(0, (row - top) * h, viewport()->width(), h);
            const bool selected = row == owner_->ItemIndex();
            if (selected) p.fillRect(r, palette().color(QPalette::Highlight));
            p.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
            std::string_view line = items->View(row);
            if (line.size() > static_cast<size_t>(maxChars)) line = line.substr(0, maxChars);
            p.drawText(r.adjusted(2, 0, 0, 0), ToQt(std::string(line)), option);
            if (selected && hasFocus()) {
                p.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
    }

    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        UpdateRange();
    }

    void scrollContentsBy(int, int) override { viewport()->update(); }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            setFocus(Qt::MouseFocusReason);
            const int row = RowAt(static_cast<int>(e->position().y()));
            if (row < owner_->Items()->Count()) owner_->SetItemIndex(row);
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton) {
            const int row = RowAt(std::clamp(static_cast<int>(e->position().y()), 0, viewport()->height() - 1));
            if (row < owner_->Items()->Count()) owner_->SetItemIndex(row);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            mousePressEvent(e);
            owner_->DblClick();
        }
    }

    void contextMenuEvent(QContextMenuEvent* e) override {
        // The menu key, where the desktop turns it into a menu request, opens the menu
        // at the selected line, as Shift+F10 does; a right click opens it at the pointer
        // and leaves the selection alone.
        if (e->reason() == QContextMenuEvent::Keyboard) return PopupAtSelection();
        if (TPopupMenu* menu = owner_->PopupMenu()) menu->Popup(e->globalPos().x(), e->globalPos().y());
    }

    void focusInEvent(QFocusEvent* e) override;

    void keyPressEvent(QKeyEvent* e) override {
        if (IsMenuKey(e)) {
            // Some desktops send the menu key as a menu request before the key itself;
            // the menu is opened once.
            if (TPopupMenu* menu = owner_->PopupMenu(); menu && !menu->IsOpen()) PopupAtSelection();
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
        QScrollBar* bar = verticalScrollBar();
        if (index < bar->value()) bar->setValue(index);
        if (index >= bar->value() + VisibleRows()) bar->setValue(index - VisibleRows() + 1);
    }

private:
    static bool IsMenuKey(const QKeyEvent* e) {
        const auto mods = e->modifiers() & ~Qt::KeypadModifier;
        return (e->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
               (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
    }

    TListBox* owner_;
};

namespace {

// How a screen reader sees the list: a list whose children are its lines. The lines
// have no widgets of their own; an interface for a line is made when a reader asks
// for it and kept for the next question, at most kMaxLineInterfaces of them (the
// oldest are let go first), so a long tape costs nothing up front.
class ListAccessible : public QAccessibleWidget {
public:
    static constexpr std::size_t kMaxLineInterfaces = 4096;

    explicit ListAccessible(ListWidget* w) : QAccessibleWidget(w, QAccessible::List) {}
    ~ListAccessible() override { Forget(); }

    ListWidget* List() const { return static_cast<ListWidget*>(widget()); }

    int childCount() const override { return List()->Owner()->Items()->Count(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override {
        const int row = List()->Owner()->ItemIndex();
        return List()->hasFocus() && row >= 0 ? child(row) : nullptr;
    }

    // The interface of a line if one has been made, without making one.
    QAccessibleInterface* Existing(int row) const {
        auto it = ids_.find(row);
        return it == ids_.end() ? nullptr : QAccessible::accessibleInterface(it->second);
    }

    template <class F>
    void ForEachExisting(F f) const {
        for (const auto& [row, id] : ids_)
            if (QAccessibleInterface* line = QAccessible::accessibleInterface(id)) f(line);
    }

    // Lets go of every line's interface (the lines are gone).
    void Forget() {
        for (const auto& [row, id] : ids_) QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
        order_.clear();
    }

private:
    mutable std::map<int, QAccessible::Id> ids_;
    mutable std::deque<int> order_;
};

class LineAccessible : public QAccessibleInterface {
public:
    LineAccessible(ListWidget* list, int row) : list_(list), row_(row) {}

    int Row() const { return row_; }
    ListWidget* List() const { return list_; }

    // Valid as long as the list is: when the lines are cleared, the reader is told of
    // each line's end through this interface before it is let go.
    bool isValid() const override { return list_; }
    bool Shown() const { return list_ && row_ < list_->Owner()->Items()->Count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !Shown()) return QString();
        // A TAB only lines up the columns; read aloud it is a blank.
        QString line = ToQt(std::string(list_->Owner()->Items()->View(row_)));
        line.replace(QChar('\t'), QChar(' '));
        return line;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!Shown()) return QRect();
        const QRect r = list_->RowRect(row_);
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!Shown()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        const bool selected = row_ == list_->Owner()->ItemIndex();
        s.selected = selected;
        s.focused = selected && list_->hasFocus();
        if (!list_->viewport()->rect().intersects(list_->RowRect(row_))) s.offscreen = s.invisible = true;
        return s;
    }

private:
    QPointer<ListWidget> list_;
    int row_;
};

QAccessibleInterface* ListAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    if (QAccessibleInterface* known = Existing(index)) return known;
    if (ids_.size() >= kMaxLineInterfaces) {
        const int oldest = order_.front();
        order_.pop_front();
        QAccessible::deleteAccessibleInterface(ids_[oldest]);
        ids_.erase(oldest);
    }
    auto* line = new LineAccessible(List(), index);
    ids_[index] = QAccessible::registerAccessibleInterface(line);
    order_.push_back(index);
    return line;
}

int ListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    auto* line = dynamic_cast<const LineAccessible*>(child);
    return line && line->List() == List() && line->Shown() ? line->Row() : -1;
}

QAccessibleInterface* ListAccessible::childAt(int x, int y) const {
    ListWidget* list = List();
    const QPoint p = list->viewport()->mapFromGlobal(QPoint(x, y));
    if (!list->viewport()->rect().contains(p)) return nullptr;
    return child(list->RowAt(p.y()));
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

void ListWidget::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    // The reader goes on to the selected line, as it does when the selection moves.
    if (ListAccessible* a = AccessibleOf(this)) {
        if (QAccessibleInterface* line = a->focusChild()) {
            QAccessibleEvent event(line, QAccessible::Focus);
            Announce(&event);
        }
    }
}

namespace {
ListWidget* ListOf(const TListBox* l) { return static_cast<ListWidget*>(NativeWidget(l)); }
}  // namespace

TListBox::TListBox(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlImpl>(nullptr)) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&ListAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    Impl()->widget = new ListWidget(this);
    SetTabStop(true);
    items_.OnChange = [this, count = 0]() mutable {
        const int old = count;
        count = items_.Count();
        // The selection goes with the lines it pointed to.
        if (itemIndex_ >= count) itemIndex_ = -1;
        ListOf(this)->RowsChanged(old);
        AnnounceRows(old, count);
    };
}

void TListBox::AnnounceRows(int oldCount, int count) {
    ListAccessible* a = AccessibleOf(ListOf(this));
    if (!a) return;
    if (count < oldCount) {
        // Cleared: every line the reader knows of is gone; it is told so, line by line,
        // before the interfaces go.
        a->ForEachExisting([](QAccessibleInterface* line) {
            QAccessibleEvent event(line, QAccessible::ObjectDestroyed);
            Announce(&event);
        });
        a->Forget();
        return;
    }
    // A new line (lines are only ever added one at a time): announced as a new child,
    // which the reader can speak as the newest step.
    for (int row = oldCount; row < count; ++row) {
        QAccessibleEvent event(a->child(row), QAccessible::ObjectCreated);
        Announce(&event);
    }
}

TListBox::~TListBox() { items_.OnChange = nullptr; }

void TListBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count()) index = -1;
    if (index == itemIndex_) return;
    const int old = itemIndex_;
    itemIndex_ = index;
    ListOf(this)->viewport()->update();
    AnnounceSelection(old, index);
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

int TListBox::TopIndex() const { return ListOf(this)->verticalScrollBar()->value(); }

void TListBox::SetTopIndex(int index) {
    // The scroll range is kept up to date by every change of the lines and of the size.
    ListOf(this)->verticalScrollBar()->setValue(std::max(0, index));
}

void TListBox::SetTabWidth(int dialogUnits) {
    tabWidth_ = dialogUnits;
    ListOf(this)->viewport()->update();
}

void TListBox::SetTabStop(bool on) { ListOf(this)->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

void TListBox::DblClick() {
    if (OnDblClick) Application->Dispatch([this] { OnDblClick(this); });
}
