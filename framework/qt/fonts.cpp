// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/fonts.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include <map>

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
