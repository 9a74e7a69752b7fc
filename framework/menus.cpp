// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/menus.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include "framework/application.h"
#include "framework/qt/accessibility/readers.h"
#include "framework/qt/key_codes.h"
#include "framework/qt/qt_text.h"

struct TPopupMenuImpl {
    QPointer<QMenu> menu;
};

void TMenuItem::Click() {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), impl_(new TPopupMenuImpl) {}

TPopupMenu::~TPopupMenu() {
    if (impl_->menu) delete impl_->menu.data();
    delete impl_;
}

void TPopupMenu::Add(TMenuItem* item) { items_.push_back(item); }

bool TPopupMenu::IsShortCut(WORD key, TShiftState shift) const {
    const TShortCut pressed = ShortCut(key, shift);
    for (TMenuItem* item : items_) {
        if (item->ShortCut().IsCharacter() || item->ShortCut().IsEmpty() || !(item->ShortCut() == pressed)) continue;
        // The same path as a choice in the open menu: the item's click, its errors reported.
        item->Click();
        return true;
    }
    return false;
}

void TPopupMenu::Popup(int x, int y, bool fromKeyboard) {
    if (!impl_->menu) impl_->menu = new QMenu;
    QMenu* menu = impl_->menu;
    menu->clear();
    for (TMenuItem* item : items_) {
        QAction* action = menu->addAction(ToQt(item->Caption()));
        // Shown beside the caption in the toolkit's words for the keys, which are the
        // program's language (the framework loads the toolkit's texts in it).
        action->setShortcut(KeySequenceOf(item->ShortCut()));
        // Queued, so the click runs once the menu has closed.
        QObject::connect(
            action, &QAction::triggered, menu, [item] { item->Click(); }, Qt::QueuedConnection);
    }
    // A reader presents the menu by its name: that of what it was opened for.
    if (QWidget* focus = QApplication::focusWidget(); focus && ScreenReaderListens())
        if (QAccessibleInterface* opener = QAccessible::queryAccessibleInterface(focus))
            menu->setAccessibleName(opener->text(QAccessible::Name));
    menu->popup(QPoint(x, y));
    if (fromKeyboard && !menu->actions().isEmpty()) menu->setActiveAction(menu->actions().first());
}

bool TPopupMenu::IsOpen() const { return impl_->menu && impl_->menu->isVisible(); }
