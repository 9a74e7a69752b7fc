// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

// The desktop's style, with hints shown after the pointer has rested 500 ms (how long a
// hint stays is the control's own, in controls.cpp), and entry fields in a plain sunken
// two-pixel frame.
class ProgramStyle : public QProxyStyle {
public:
    // A field is redrawn with every key, often in the same pass as other controls: a
    // flat fill and four bevel lines cost a fraction of the rounded, shaded panel.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit) {
            const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
            const QPalette& pal = option->palette;
            const QRect r = option->rect;
            if (!panel || panel->lineWidth <= 0 || r.width() < 4 || r.height() < 4) {
                painter->fillRect(r, pal.brush(QPalette::Base));
                return;
            }
            // Solid one-pixel rectangles: the painter's fastest path.
            const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
            painter->fillRect(x, y, w - 1, 1, pal.color(QPalette::Dark));
            painter->fillRect(x, y, 1, h - 1, pal.color(QPalette::Dark));
            painter->fillRect(x, y + h - 1, w, 1, pal.color(QPalette::Light));
            painter->fillRect(x + w - 1, y, 1, h, pal.color(QPalette::Light));
            painter->fillRect(x + 1, y + 1, w - 3, 1, pal.color(QPalette::Shadow));
            painter->fillRect(x + 1, y + 1, 1, h - 3, pal.color(QPalette::Shadow));
            painter->fillRect(x + 1, y + h - 2, w - 2, 1, pal.color(QPalette::Button));
            painter->fillRect(x + w - 2, y + 1, 1, h - 2, pal.color(QPalette::Button));
            painter->fillRect(x + 2, y + 2, w - 4, h - 4, pal.brush(QPalette::Base));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 500;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
