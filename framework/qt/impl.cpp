// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/impl.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPalette>

#include <map>

#include "runtime/code_page.h"

TControlImpl::~TControlImpl() {
    if (widget) delete widget.data();
}

QWidget* NativeWidget(const TControl* control) {
    return control && control->Impl() ? control->Impl()->widget.data() : nullptr;
}

QString ToQt(const std::string& cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (unsigned char c : cp1252) out.append(QChar(static_cast<char16_t>(Cp1252ToCodePoint(c))));
    return out;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    const auto codePoints = text.toUcs4();
    for (char32_t cp : codePoints) {
        int b = CodePointToCp1252(cp);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

namespace {

// Whether the font database has the family; its list names a family found at more than
// one foundry as "Family [Foundry]".
bool HasFamily(const QStringList& families, const QString& family) {
    for (const QString& f : families) {
        const qsizetype foundry = f.indexOf(QLatin1String(" ["));
        if (QStringView(f).left(foundry < 0 ? f.size() : foundry).compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether Qt, asked for the family for Latin text, gives that family: its matching
// takes a family of the database only for a script its fonts cover, and goes to the
// fallbacks otherwise; the window's texts are Latin. Asking the database costs
// nothing, where resolving a font would load a face at a size no control uses.
bool DrawsLatinAs(const QString& family) {
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}

}  // namespace

QString FaceOf(const std::string& family) {
    // For a family the system lacks, Qt takes the first of its substitutes that the
    // font database has, but only after asking fontconfig for its fallbacks, for every
    // size and script each control asks for. Asking for that face directly gives the
    // same face, found once.
    static std::map<std::string, QString> faces;
    const auto known = faces.find(family);
    if (known != faces.end()) return known->second;
    const QString requested = QString::fromStdString(family);
    QString face = requested;
    const QStringList substitutes = QFont::substitutes(requested);
    if (!substitutes.isEmpty()) {
        const QStringList families = QFontDatabase::families();
        if (!HasFamily(families, requested)) {
            for (const QString& substitute : substitutes) {
                if (HasFamily(families, substitute) && DrawsLatinAs(substitute)) {
                    face = substitute;
                    break;
                }
            }
        }
    }
    faces.emplace(family, face);
    return face;
}

QFont ToQFont(const TFont& font) {
    QFont f(FaceOf(font.Name));
    // A negative height is the character height without internal leading, which is
    // what a pixel size means to Qt.
    f.setPixelSize(font.Height < 0 ? -font.Height : (font.Height > 0 ? font.Height * 3 / 4 : 11));
    f.setUnderline(font.Underline);
    return f;
}

QColor ToQColor(TColor color) {
    if (color == clWindowText) return QApplication::palette().color(QPalette::WindowText);
    if (color == clBtnFace) return QApplication::palette().color(QPalette::Button);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

WORD VirtualKeyOf(const QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<WORD>(0x70 + (key - Qt::Key_F1));
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return static_cast<WORD>(key);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 0x09;
        case Qt::Key_Backspace: return 0x08;
        case Qt::Key_Space: return 0x20;
        case Qt::Key_PageUp: return 0x21;
        case Qt::Key_PageDown: return 0x22;
        case Qt::Key_End: return 0x23;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_Left: return 0x25;
        case Qt::Key_Up: return 0x26;
        case Qt::Key_Right: return 0x27;
        case Qt::Key_Down: return 0x28;
        case Qt::Key_Insert: return 0x2D;
        case Qt::Key_Delete: return 0x2E;
        case Qt::Key_Menu: return 0x5D;
        default: return 0;
    }
}

TShiftState ShiftStateOf(const QKeyEvent* event) {
    const auto mods = event->modifiers();
    TShiftState state = 0;
    if (mods & Qt::ShiftModifier) state |= ssShift;
    if (mods & Qt::AltModifier) state |= ssAlt;
    if (mods & Qt::ControlModifier) state |= ssCtrl;
    return state;
}
