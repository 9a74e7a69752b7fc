// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls ask Qt for the face a form font ends up as, so that Qt need not search
// for a family the system lacks; the text must look exactly as with the name itself.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>

#include "framework/controls.h"
#include "framework/qt/fonts.h"
#include "tests/support/skips_fail_in_ci.h"

namespace {

QImage TextIn(const QFont& font) {
    QLabel label(QStringLiteral("0,0000 +-*/=C www.velmora.example \xC4\xD6\xDC\xDF"));
    label.setFont(font);
    label.resize(260, 20);
    return label.grab().toImage();
}

TEST(FormFonts, TheFaceAskedForIsTheOneTheNameEndsUpAs) {
    const TFont fonts[] = {
        {"MS Sans Serif", -11, clWindowText, false, TFontCharset::DEFAULT_CHARSET},
        {"MS Sans Serif", -11, clBlue, true, TFontCharset::DEFAULT_CHARSET},
        {"MS Serif", -8, clWindowText, false, TFontCharset::ANSI_CHARSET},
    };
    for (const TFont& font : fonts) {
        SCOPED_TRACE(font.Name + (font.Underline ? " underlined" : ""));
        QFont byName(QString::fromStdString(font.Name));
        byName.setPixelSize(-font.Height);
        byName.setUnderline(font.Underline);
        const QFont direct = ToQFont(font);
        // The name is not a family of this system, so Qt has to look for a face...
        ASSERT_FALSE(QFontDatabase::hasFamily(QString::fromStdString(font.Name)));
        // ...and the controls ask for the face it finds, which the system has.
        EXPECT_EQ(QFontInfo(direct).family(), QFontInfo(byName).family());
        EXPECT_TRUE(QFontDatabase::hasFamily(direct.family())) << direct.family().toStdString();
        EXPECT_EQ(QFontInfo(direct).pixelSize(), -font.Height);
        const QImage a = TextIn(byName), b = TextIn(direct);
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a == b) << "the text is drawn differently";
    }
}

// The faces as wide as the ones the layout was made for come first, and the window's
// fonts end up in them whatever else is installed.
TEST(FormFonts, TheWindowFontsAreDrawnInLiberationWhereItIsInstalled) {
    const struct {
        TFont font;
        QString face;
    } cases[] = {
        {{"MS Sans Serif", -11, clWindowText, false, TFontCharset::DEFAULT_CHARSET}, QStringLiteral("Liberation Sans")},
        {{"MS Serif", -8, clWindowText, false, TFontCharset::ANSI_CHARSET}, QStringLiteral("Liberation Serif")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.Name);
        if (!QFontDatabase::hasFamily(c.face)) {
            PULTINO_SKIP() << c.face.toStdString() << " is not installed (fonts-liberation2)";
        }
        // Qt keeps the names of substitutes in lower case.
        EXPECT_EQ(FaceOf(c.font.Name).compare(c.face, Qt::CaseInsensitive), 0) << FaceOf(c.font.Name).toStdString();
        const QFontInfo drawn(ToQFont(c.font));
        EXPECT_EQ(drawn.family(), c.face);
        EXPECT_EQ(drawn.pixelSize(), -c.font.Height);
    }
}

TEST(FormFonts, NamesWithoutSubstitutesOrPresentAreAskedForAsTheyAre) {
    const QString present = QFontDatabase::families().value(0);
    ASSERT_FALSE(present.isEmpty());
    EXPECT_EQ(FaceOf(present.toStdString()), present);
    // Qt's own search stays in charge of a family nothing is known of.
    EXPECT_EQ(FaceOf("No Such Family Anywhere"), QStringLiteral("No Such Family Anywhere"));
}

}  // namespace
