// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The link label's colour on light, dark and high-contrast themes: the designed blue
// where it reads on the window, else a colour that does (the theme's link colour or a
// shade of the blue), measured as the contrast of the colour the label paints with, as it
// shows over the colour behind it (a translucent colour blended with it), against that
// colour; from the start and after a theme change at run time.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "framework/qt/widget_handle.h"
#include "tests/support/main_window.h"
#include "tests/support/main_window_test.h"
#include "tests/support/test_names.h"

namespace {

// Relative luminance and contrast ratio, by the usual readability rule.
double Luminance(const QColor& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Text in a colour with an alpha shows blended with what is behind it.
QColor AsItShows(const QColor& c, const QColor& behind) {
    const float a = c.alphaF();
    return QColor::fromRgbF(c.redF() * a + behind.redF() * (1 - a), c.greenF() * a + behind.greenF() * (1 - a),
                            c.blueF() * a + behind.blueF() * (1 - a));
}

double Contrast(const QColor& text, const QColor& behind) {
    const double la = Luminance(AsItShows(text, behind)), lb = Luminance(behind);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const QColor kDesignedBlue(0, 0, 255);

// What the link is to show on a theme.
enum class Expected {
    DesignedBlue,  // the blue as designed
    ThemeLink,     // the theme's own link colour
    BlueShade,     // another shade of the same blue (lighter or darker)
};

struct Theme {
    const char* name;
    QColor window;
    QColor button;  // the form's colour is the theme's button face
    QColor text;
    QColor link;
    Expected expected;
};

void PrintTo(const Theme& t, std::ostream* os) { *os << t.name; }

QPalette PaletteOf(const Theme& t) {
    QPalette p(t.button, t.window);
    p.setColor(QPalette::Window, t.window);
    p.setColor(QPalette::Button, t.button);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, t.text);
    p.setColor(QPalette::Base, t.window);
    p.setColor(QPalette::Link, t.link);
    return p;
}

const Theme kThemes[] = {
    // The toolkit's light grey: the designed blue reads (about 7.5:1).
    {"Light", QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef), Qt::black, QColor(0, 0, 255), Expected::DesignedBlue},
    {"White", Qt::white, Qt::white, Qt::black, QColor(0x2a, 0x82, 0xda), Expected::DesignedBlue},
    // Dark greys of desktop themes; the blue reads at 1.2:1 to 1.5:1 there.
    {"DarkGreyBlueLink", QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35), Qt::white, QColor(0, 0, 255),
     Expected::BlueShade},
    {"DarkGreyReadableLink", QColor(0x2d, 0x2d, 0x2d), QColor(0x3c, 0x3c, 0x3c), QColor(0xdd, 0xdd, 0xdd),
     QColor(0x8a, 0xb4, 0xf8), Expected::ThemeLink},
    {"DarkGreyDimLink", QColor(0x40, 0x40, 0x40), QColor(0x40, 0x40, 0x40), Qt::white, QColor(0x2a, 0x82, 0xda),
     Expected::BlueShade},
    // High contrast: white on black (the blue reads at 2.4:1).
    {"HighContrastBlack", Qt::black, Qt::black, Qt::white, QColor(0, 0, 255), Expected::BlueShade},
    {"HighContrastYellowLink", Qt::black, Qt::black, Qt::white, QColor(0xff, 0xff, 0x00), Expected::ThemeLink},
    // A middle grey, where neither the blue nor white reads: a darker blue does.
    {"MiddleGrey", QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), Qt::black, QColor(0, 0, 255),
     Expected::BlueShade},
    // Light windows with dark button faces: the form is the button face, so the link
    // must read on that, not on the window colour.
    {"DarkButtonFace", QColor(0xef, 0xef, 0xef), QColor(0x30, 0x30, 0x30), Qt::black, QColor(0, 0, 255),
     Expected::BlueShade},
    // Themes whose link colour has an alpha: judged by how it shows on the window. A
    // transparent one (a palette's #00ffffff) shows nothing; a translucent white shows
    // a grey, which reads on black where it is mostly white, and not where it is faint.
    {"DarkGreyTransparentLink", QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35), Qt::white,
     QColor(0xff, 0xff, 0xff, 0x00), Expected::BlueShade},
    {"HighContrastTransparentLink", Qt::black, Qt::black, Qt::white, QColor(0xff, 0xff, 0x00, 0x00),
     Expected::BlueShade},
    {"BlackTranslucentReadableLink", Qt::black, Qt::black, Qt::white, QColor(0xff, 0xff, 0xff, 0xc0),
     Expected::ThemeLink},
    {"DarkGreyFaintLink", QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35), Qt::white, QColor(0xff, 0xff, 0xff, 0x30),
     Expected::BlueShade},
    {"LightTransparentLink", QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef), Qt::black,
     QColor(0xff, 0xff, 0xff, 0x00), Expected::DesignedBlue},
};

// The colour the link paints its text with, and the colour behind it.
QColor UsedLinkColour(TForm1* f) {
    const QLabel* l = static_cast<QLabel*>(NativeWidget(f->Label1));
    return l->palette().color(l->foregroundRole());
}
QColor BehindLink(TForm1* f) {
    const QWidget* behind = NativeWidget(f->Label1)->parentWidget();
    return behind->palette().color(behind->backgroundRole());
}

void ExpectReadableAsDesigned(TForm1* f, const Theme& t) {
    const QColor used = UsedLinkColour(f), behind = BehindLink(f);
    // The form is the theme's button face, whenever the theme came.
    EXPECT_EQ(behind, t.button) << "the window behind the link is not the theme's button face";
    const double contrast = Contrast(used, behind);
    // The figures, for the test report: the designed blue's contrast and the link's.
    ::testing::Test::RecordProperty("link", QStringLiteral("%1 on %2: %3:1 (the designed blue: %4:1)")
                                                .arg(used.name(), behind.name())
                                                .arg(contrast, 0, 'f', 2)
                                                .arg(Contrast(kDesignedBlue, behind), 0, 'f', 2)
                                                .toStdString());
    EXPECT_GE(contrast, 4.5) << "link " << used.name().toStdString() << " on " << behind.name().toStdString();
    switch (t.expected) {
        case Expected::DesignedBlue: EXPECT_EQ(used, kDesignedBlue) << used.name().toStdString(); break;
        case Expected::ThemeLink: EXPECT_EQ(used, t.link) << used.name().toStdString(); break;
        case Expected::BlueShade:
            EXPECT_EQ(used.hue(), kDesignedBlue.hue()) << used.name().toStdString();
            // Nearest to the blue that reads: a step less would not.
            EXPECT_LT(contrast, 4.7) << used.name().toStdString();
            break;
    }
    // The link stays underlined and keeps its place whatever its colour.
    EXPECT_TRUE(NativeWidget(f->Label1)->font().underline());
}

class LinkColour : public MainWindowTest, public ::testing::WithParamInterface<Theme> {
protected:
    void SetUp() override {
        before_ = QApplication::palette();
        if (startUnderTheme_) QApplication::setPalette(PaletteOf(GetParam()));
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setPalette(before_);
    }
    bool startUnderTheme_ = false;

private:
    QPalette before_;
};

class LinkColourFromTheStart : public LinkColour {
protected:
    LinkColourFromTheStart() { startUnderTheme_ = true; }
};

TEST_P(LinkColourFromTheStart, ReadsOnTheWindow) {
    // The window was opened under the theme.
    ExpectReadableAsDesigned(f, GetParam());
}

TEST_P(LinkColour, FollowsAThemeChangedAtRunTimeAndBack) {
    const Theme& t = GetParam();
    const Theme& light = kThemes[0];
    QApplication::setPalette(PaletteOf(light));
    QApplication::processEvents();
    ASSERT_EQ(UsedLinkColour(f), kDesignedBlue);
    QApplication::setPalette(PaletteOf(t));
    QApplication::processEvents();
    ExpectReadableAsDesigned(f, t);
    // And back to the light theme: the designed blue again.
    QApplication::setPalette(PaletteOf(light));
    QApplication::processEvents();
    ExpectReadableAsDesigned(f, light);
}

INSTANTIATE_TEST_SUITE_P(Table, LinkColour, ::testing::ValuesIn(kThemes), NamedCaseName());
INSTANTIATE_TEST_SUITE_P(Table, LinkColourFromTheStart, ::testing::ValuesIn(kThemes), NamedCaseName());

}  // namespace
