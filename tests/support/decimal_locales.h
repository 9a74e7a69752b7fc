#pragma once
// The locales the number texts are tried under: the C locale, the German one the
// program is written for, and two whose own decimal separator is the point. Each is
// built by scripts/install-deps.sh test.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

inline auto DecimalLocales() { return ::testing::Values("C", "de_DE.UTF-8", "en_US.UTF-8", "en_GB.UTF-8"); }

// A test name for a locale name: its letters and digits ("enUSUTF8").
inline std::string LocaleCaseName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}
