#include "framework/qt/impl.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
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
                if (HasFamily(families, substitute)) {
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

namespace {
void (*testListener)(QAccessibleEvent*) = nullptr;
}

bool ScreenReaderListens() { return testListener || QAccessible::isActive(); }

void Announce(QAccessibleEvent* event) {
    if (testListener) testListener(event);
    QAccessible::updateAccessibility(event);
}

void SetAnnouncementListenerForTests(void (*listener)(QAccessibleEvent*)) { testListener = listener; }
