// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's options on a command line: how many arguments each takes, and the
// platform and display the framework reads before the toolkit starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/toolkit_options.h"

namespace {

struct Line {
    explicit Line(std::vector<std::string> args) : args_(std::move(args)) {
        args_.insert(args_.begin(), "program");
        for (const std::string& a : args_) argv_.push_back(a.c_str());
        argv_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(args_.size()); }
    const char* const* argv() const { return argv_.data(); }

private:
    std::vector<std::string> args_;
    std::vector<const char*> argv_;
};

TEST(ToolkitOptions, KeepsThePlatformAndDisplayGiven) {
    const Line line({"-platform", "offscreen", "--display=:7"});
    EXPECT_EQ(ToolkitOptionValue(line.argc(), line.argv(), "platform"), "offscreen");
    EXPECT_EQ(ToolkitOptionValue(line.argc(), line.argv(), "display"), ":7");
    // The last one given counts.
    const Line twice({"-display", ":1", "-platform", "xcb", "-display=:2"});
    EXPECT_EQ(ToolkitOptionValue(twice.argc(), twice.argv(), "display"), ":2");
    // A value is not read as an option of its own.
    const Line valued({"-qwindowtitle", "-platform", "-display", ":3"});
    EXPECT_EQ(ToolkitOptionValue(valued.argc(), valued.argv(), "platform"), "");
    EXPECT_EQ(ToolkitOptionValue(valued.argc(), valued.argv(), "display"), ":3");
}

TEST(ToolkitOptions, AMissingValueAtTheEndIsLeftToTheToolkit) {
    const Line line({"-platform"});
    EXPECT_EQ(ToolkitOptionAt(line.argc(), line.argv(), 1), 1);
    EXPECT_EQ(ToolkitOptionValue(line.argc(), line.argv(), "platform"), "");
}

TEST(ToolkitOptions, CountsTheArgumentsOfEachKind) {
    struct Case {
        std::vector<std::string> args;
        int taken;
        std::string value;
    } cases[] = {
        {{"-platform", "xcb"}, 2, "xcb"},
        {{"--platform", "xcb"}, 2, "xcb"},
        {{"-style=Fusion"}, 1, "Fusion"},
        {{"-reverse"}, 1, ""},
        {{"-qmljsdebugger=port:1"}, 1, "port:1"},
        {{"--help"}, 0, ""},
        {{"-x"}, 0, ""},
        {{"-"}, 0, ""},
        {{"--"}, 0, ""},
        {{"platform"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const Line line(c.args);
        std::string value = "unchanged";
        EXPECT_EQ(ToolkitOptionAt(line.argc(), line.argv(), 1, &value), c.taken);
        if (c.taken > 0)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_EQ(value, "unchanged");
    }
}

}  // namespace
