// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Names for the cases of parameterised tests that stay the same from run to run.

#include <cctype>
#include <string>

// The letters and digits of a text, the rest left out: "de_DE.UTF-8" gives "deDEUTF8".
inline std::string LettersAndDigits(const char* text) {
    std::string name;
    for (const char* c = text; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// Names each case of a suite whose parameter is a locale name by that locale.
struct LocaleCaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return LettersAndDigits(info.param);
    }
};

// Names each case of a suite whose parameter has a `name` by that name.
struct NamedCaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return LettersAndDigits(info.param.name);
    }
};
