#include "framework/qt/impl.h"

#include <QAccessible>
#include <QApplication>
#include <QPalette>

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

QFont ToQFont(const TFont& font) {
    QFont f(QString::fromStdString(font.Name));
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

namespace {
void (*testListener)(QAccessibleEvent*) = nullptr;
}

bool ScreenReaderListens() { return testListener || QAccessible::isActive(); }

void Announce(QAccessibleEvent* event) {
    if (testListener) testListener(event);
    QAccessible::updateAccessibility(event);
}

void SetAnnouncementListenerForTests(void (*listener)(QAccessibleEvent*)) { testListener = listener; }
