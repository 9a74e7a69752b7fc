// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: how a screen reader sees a part that a widget draws without
// a widget of its own (a line of a list, the entry field's notice). It has no object
// and no children, its parent is the widget, and it is valid as long as the widget is.

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

template <class W>
class PartAccessible : public QAccessibleInterface {
public:
    explicit PartAccessible(W* owner) : owner_(owner) {}

    bool isValid() const override { return owner_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // The widget that draws the part; null once it is gone.
    W* Widget() const { return owner_.data(); }

private:
    QPointer<W> owner_;
};
