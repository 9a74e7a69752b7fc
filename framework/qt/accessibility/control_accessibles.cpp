// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/accessibility/control_accessibles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>
#include <QScrollBar>
#include <QWidget>

#include "framework/qt/accessibility/readers.h"
#include "framework/qt/key_names.h"
#include "framework/qt/qt_text.h"

namespace {

// The program to a reader: its windows, and an open popup menu among them. The
// toolkit's own leaves popups out of its children, so that the menu a reader is in has
// no place among its parent's children, and a reader takes it for a dead object: its
// items are shown without the menu around them.
class ApplicationAccessible : public QAccessibleObject {
public:
    ApplicationAccessible() : QAccessibleObject(qApp) {}
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return static_cast<int>(Windows().size()); }
    QAccessibleInterface* child(int index) const override {
        const QObjectList windows = Windows();
        return index >= 0 && index < windows.size() ? QAccessible::queryAccessibleInterface(windows.at(index))
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Windows().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* focusChild() const override {
        QWindow* window = QGuiApplication::focusWindow();
        return window ? window->accessibleRoot() : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QGuiApplication::applicationName();
        if (t == QAccessible::Description) return QGuiApplication::applicationVersion();
        return QString();
    }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }

private:
    // The windows a reader can be in, in the toolkit's order: the top-level windows
    // but other popups, and the open menus.
    static QObjectList Windows() {
        QObjectList windows;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            QAccessibleInterface* root = window->accessibleRoot();
            QObject* object = root ? root->object() : nullptr;
            if (!object) continue;
            if (window->type() == Qt::Popup && !(qobject_cast<QMenu*>(object) && window->isVisible())) continue;
            windows.append(object);
        }
        return windows;
    }
};

// To a screen reader the form is a window (a frame) named by its caption; a scroll
// area on its own would be read as an anonymous filler.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

// The press of a button or a clickable label: one action, with the control's key, done
// only where a click would be.
class PressAccessible : public QAccessibleWidget {
public:
    PressAccessible(QWidget* w, ReaderPressable* press)
        : QAccessibleWidget(w, qobject_cast<QAbstractButton*>(w) ? QAccessible::Button : QAccessible::StaticText),
          press_(press) {
        if (qobject_cast<QAbstractButton*>(w)) addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return ShownText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        if (!press_->Pressable()) return {};
        return {pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && press_->Pressable() && AssistiveActionAllowed(widget())) press_->Press();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction() || !press_->Pressable()) return {};
        return KeyBindingsOf(press_->PressKey());
    }

private:
    QString ShownText() const {
        if (auto* button = qobject_cast<QAbstractButton*>(widget())) return button->text();
        if (auto* label = qobject_cast<QLabel*>(widget())) return label->text();
        return {};
    }
    ReaderPressable* press_;
};

// A control that draws itself is a text on show (a label to the reader).
class DrawnAccessible : public QAccessibleWidget {
public:
    DrawnAccessible(QWidget* w, ReaderDrawn* drawn) : QAccessibleWidget(w, QAccessible::StaticText), drawn_(drawn) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return ToQt(drawn_->ReaderText());
        return QAccessibleWidget::text(t);
    }

private:
    ReaderDrawn* drawn_;
};

// A message box is an alert named by its text (by its caption when it has none).
// Readers present an alert by its name and the labels in it, but a reader may read the
// box as it opens, before its label is there, and then not again; and a braille display
// shows an alert by its name alone, in its first cells. Named by its text, the box is
// read at once by each reader, in speech and in braille, and its label not a second
// time: a reader skips a label whose text is the name.
class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        auto* box = static_cast<QMessageBox*>(widget());
        return box->text().isEmpty() ? box->windowTitle() : box->text();
    }
};

// The form's inner parts: its client area, the viewport around it and the scroll bars'
// holders are panels to a reader, not fillers. A window of its own over the form (a
// message box) is no part of it.
QAccessibleInterface* FormPart(QWidget* inner) {
    if (inner->isWindow()) return nullptr;
    QWidget* up = inner->parentWidget();
    auto* form = up ? dynamic_cast<ReaderForm*>(up) : nullptr;
    if (!form && up && up->parentWidget()) form = dynamic_cast<ReaderForm*>(up->parentWidget());
    if (!form) return nullptr;
    const bool part = dynamic_cast<ReaderForm*>(up) ? !qobject_cast<QScrollBar*>(inner) : form->ClientArea() == inner;
    return part ? new QAccessibleWidget(inner, QAccessible::Pane) : nullptr;
}

QAccessibleInterface* ControlAccessibleFactory(const QString&, QObject* object) {
    if (object && object == QCoreApplication::instance()) return new ApplicationAccessible;
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (dynamic_cast<ReaderForm*>(w)) return new FormAccessible(w);
    if (auto* box = qobject_cast<QMessageBox*>(w)) return new MessageBoxAccessible(box);
    if (auto* press = dynamic_cast<ReaderPressable*>(w)) return new PressAccessible(w, press);
    if (auto* drawn = dynamic_cast<ReaderDrawn*>(w)) return new DrawnAccessible(w, drawn);
    if (dynamic_cast<ReaderPanel*>(w)) return new QAccessibleWidget(w, QAccessible::Pane);
    return FormPart(w);
}

}  // namespace

void InstallControlAccessibles() { InstallAccessibleFactory(&ControlAccessibleFactory); }
