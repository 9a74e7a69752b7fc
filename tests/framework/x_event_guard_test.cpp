// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The guard before the toolkit on an X server: which drag messages reach the toolkit,
// and what sizes a ConfigureNotify may tell it, whoever sent it.

#include <gtest/gtest.h>

#include <xcb/xproto.h>

#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/qt/x_event_guard.h"

namespace {

// The program's connection makes windows 0x600000 to 0x7FFFFF.
constexpr xcb_window_t kOwnBase = 0x600000;
constexpr xcb_window_t kOwnMask = 0x1FFFFF;
constexpr xcb_window_t kWindow = 0x600006;  // the form, which the toolkit draws
constexpr xcb_window_t kOtherOwnWindow = 0x600012;
constexpr xcb_window_t kRoot = 0x3B7;
constexpr xcb_window_t kStranger = 0xA00001;  // a window of another program
constexpr xcb_window_t kOtherStranger = 0xC00001;
constexpr XSize kScreens{1024, 768};
constexpr XDragAtoms kAtoms{401, 402, 403, 404};
constexpr xcb_atom_t kProtocols = 300;

class FakeWindows : public XWindows {
public:
    XDragAtoms DragAtoms() override { return kAtoms; }
    bool IsOwn(xcb_window_t window) const override { return (window & ~kOwnMask) == kOwnBase; }
    bool IsRoot(xcb_window_t window) const override { return window == kRoot; }
    std::optional<XSize> LargestSize(xcb_window_t window) const override {
        if (window == kWindow || window == kOtherOwnWindow) return kScreens;
        return std::nullopt;
    }
    std::optional<XSize> ServerSize(xcb_window_t window) override {
        ++sizeQuestions;
        const auto found = serverSizes.find(window);
        if (found == serverSizes.end()) return std::nullopt;
        return found->second;
    }
    void Resize(xcb_window_t window, XSize size) override { resized.emplace_back(window, size); }

    std::map<xcb_window_t, XSize> serverSizes{{kWindow, {507, 185}}};
    int sizeQuestions = 0;
    std::vector<std::pair<xcb_window_t, XSize>> resized;
};

// --- Drag messages ----------------------------------------------------------------

enum class Message { Enter, Position, Drop, Leave };

struct DragStep {
    Message message;
    xcb_window_t target;
    xcb_window_t source;
    bool reaches;  // whether the toolkit is to see it
};

struct DragCase {
    const char* name;
    std::vector<DragStep> steps;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.name; }

xcb_client_message_event_t DragMessage(Message message, xcb_window_t target, xcb_window_t source) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE | 0x80;  // sent by a client, as every drag message is
    event.format = 32;
    event.window = target;
    switch (message) {
        case Message::Enter: event.type = kAtoms.enter; break;
        case Message::Position: event.type = kAtoms.position; break;
        case Message::Drop: event.type = kAtoms.drop; break;
        case Message::Leave: event.type = kAtoms.leave; break;
    }
    event.data.data32[0] = source;
    event.data.data32[1] = message == Message::Enter ? 5u << 24 : 0;
    return event;
}

const char* NameOf(Message message) {
    switch (message) {
        case Message::Enter: return "XdndEnter";
        case Message::Position: return "XdndPosition";
        case Message::Drop: return "XdndDrop";
        case Message::Leave: return "XdndLeave";
    }
    return "?";
}

class DragMessages : public ::testing::TestWithParam<DragCase> {
protected:
    FakeWindows windows;
    XEventGuard guard{windows};
};

TEST_P(DragMessages, ReachTheToolkitOnlyFromADragOfAnotherProgram) {
    int step = 0;
    for (const DragStep& s : GetParam().steps) {
        xcb_client_message_event_t event = DragMessage(s.message, s.target, s.source);
        const xcb_client_message_event_t before = event;
        const bool stops = guard.Stops(reinterpret_cast<xcb_generic_event_t*>(&event));
        EXPECT_EQ(!stops, s.reaches) << "step " << step << ": " << NameOf(s.message) << " to 0x" << std::hex << s.target
                                     << " from 0x" << s.source;
        EXPECT_EQ(std::memcmp(&event, &before, sizeof event), 0) << "step " << step << " was changed";
        ++step;
    }
}

const DragCase kDragCases[] = {
    // The fault: named as its own drag's source, the window heard nothing again.
    {"EnterNamingTheWindowItself", {{Message::Enter, kWindow, kWindow, false}}},
    {"EnterNamingAnotherWindowOfTheProgram", {{Message::Enter, kWindow, kOtherOwnWindow, false}}},
    {"EnterNamingTheRootWindow", {{Message::Enter, kWindow, kRoot, false}}},
    {"EnterNamingNoWindow", {{Message::Enter, kWindow, XCB_NONE, false}}},
    {"MessagesOfADragThatNeverEntered",
     {{Message::Position, kWindow, kStranger, false},
      {Message::Drop, kWindow, kStranger, false},
      {Message::Leave, kWindow, kStranger, false},
      {Message::Position, kWindow, XCB_NONE, false}}},
    {"AWholeDragOfAnotherProgram",
     {{Message::Enter, kWindow, kStranger, true},
      {Message::Position, kWindow, kStranger, true},
      {Message::Position, kWindow, kStranger, true},
      {Message::Drop, kWindow, kStranger, true},
      // Over once dropped.
      {Message::Position, kWindow, kStranger, false},
      {Message::Drop, kWindow, kStranger, false}}},
    {"ADragThatLeaves",
     {{Message::Enter, kWindow, kStranger, true},
      {Message::Leave, kWindow, kStranger, true},
      {Message::Drop, kWindow, kStranger, false}}},
    {"AnotherSourceDuringADrag",
     {{Message::Enter, kWindow, kStranger, true},
      {Message::Position, kWindow, kOtherStranger, false},
      {Message::Drop, kWindow, kOtherStranger, false},
      {Message::Leave, kWindow, kWindow, false},
      {Message::Position, kWindow, kStranger, true},
      {Message::Drop, kWindow, kStranger, true}}},
    {"AForgedEnterDuringADragChangesNothing",
     {{Message::Enter, kWindow, kStranger, true},
      {Message::Enter, kWindow, kWindow, false},
      {Message::Position, kWindow, kWindow, false},
      {Message::Position, kWindow, kStranger, true}}},
    {"TheDragsMessagesToAnotherWindow",
     {{Message::Enter, kWindow, kStranger, true},
      {Message::Position, kOtherOwnWindow, kStranger, false},
      {Message::Position, kWindow, kStranger, true}}},
    {"ADragMovingOnToAnotherWindow",
     {{Message::Enter, kWindow, kStranger, true},
      {Message::Leave, kWindow, kStranger, true},
      {Message::Enter, kOtherOwnWindow, kStranger, true},
      {Message::Position, kOtherOwnWindow, kStranger, true},
      {Message::Position, kWindow, kStranger, false}}},
    {"ANewDragAfterAnother",
     {{Message::Enter, kWindow, kStranger, true},
      {Message::Enter, kWindow, kOtherStranger, true},
      {Message::Position, kWindow, kStranger, false},
      {Message::Position, kWindow, kOtherStranger, true}}},
};

INSTANTIATE_TEST_SUITE_P(Table, DragMessages, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(DragGuard, LeavesOtherClientMessagesAlone) {
    FakeWindows windows;
    XEventGuard guard(windows);
    // A window manager's ping names the window itself, as a drag source would.
    xcb_client_message_event_t ping = DragMessage(Message::Enter, kWindow, kWindow);
    ping.type = kProtocols;
    EXPECT_FALSE(guard.Stops(reinterpret_cast<xcb_generic_event_t*>(&ping)));
    // Only 32-bit messages are drag messages.
    xcb_client_message_event_t bytes = DragMessage(Message::Enter, kWindow, kWindow);
    bytes.format = 8;
    EXPECT_FALSE(guard.Stops(reinterpret_cast<xcb_generic_event_t*>(&bytes)));
}

TEST(DragGuard, ADragIsOverWhenItsWindowIsDestroyed) {
    FakeWindows windows;
    XEventGuard guard(windows);
    xcb_client_message_event_t enter = DragMessage(Message::Enter, kWindow, kStranger);
    ASSERT_FALSE(guard.Stops(reinterpret_cast<xcb_generic_event_t*>(&enter)));
    xcb_destroy_notify_event_t destroyed;
    std::memset(&destroyed, 0, sizeof destroyed);
    destroyed.response_type = XCB_DESTROY_NOTIFY;
    destroyed.event = destroyed.window = kWindow;
    EXPECT_FALSE(guard.Stops(reinterpret_cast<xcb_generic_event_t*>(&destroyed)));
    xcb_client_message_event_t position = DragMessage(Message::Position, kWindow, kStranger);
    EXPECT_TRUE(guard.Stops(reinterpret_cast<xcb_generic_event_t*>(&position)));
}

// --- Sizes --------------------------------------------------------------------------

xcb_configure_notify_event_t Configure(xcb_window_t window, int x, int y, int width, int height, bool sent) {
    xcb_configure_notify_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = static_cast<uint8_t>(XCB_CONFIGURE_NOTIFY | (sent ? 0x80 : 0));
    event.event = event.window = window;
    event.x = static_cast<int16_t>(x);
    event.y = static_cast<int16_t>(y);
    event.width = static_cast<uint16_t>(width);
    event.height = static_cast<uint16_t>(height);
    return event;
}

// What the toolkit is told of a window's place and size.
struct Told {
    int x, y;
    uint32_t width, height;
    bool operator==(const Told&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Told& t) {
    return out << t.width << " x " << t.height << " at " << t.x << "," << t.y;
}

class ConfigureGuard : public ::testing::Test {
protected:
    // What reaches the toolkit of the event: nothing, or the place and size it tells.
    std::optional<Told> Pass(xcb_configure_notify_event_t event) {
        if (guard.Stops(reinterpret_cast<xcb_generic_event_t*>(&event))) return std::nullopt;
        return Told{event.x, event.y, event.width, event.height};
    }

    FakeWindows windows;
    XEventGuard guard{windows};
};

// The fault: a client's 32767 x 32767 resized the buffer the window is drawn in to 4 GB,
// though the window stayed as it was.
TEST_F(ConfigureGuard, ASentSizeThatIsNotTheWindowsOwnBecomesTheRealOne) {
    EXPECT_EQ(Pass(Configure(kWindow, 300, 200, 32767, 32767, true)), (Told{300, 200, 507, 185}));
    EXPECT_EQ(Pass(Configure(kWindow, 300, 200, 508, 186, true)), (Told{300, 200, 507, 185}));
    EXPECT_TRUE(windows.resized.empty());
}

TEST_F(ConfigureGuard, ASentPlaceWithTheRealSizeGoesOnUnaskedAndUnchanged) {
    ASSERT_EQ(Pass(Configure(kWindow, 0, 0, 507, 185, false)), (Told{0, 0, 507, 185}));
    // A window manager tells a window where it was moved to.
    EXPECT_EQ(Pass(Configure(kWindow, 266, 216, 507, 185, true)), (Told{266, 216, 507, 185}));
    EXPECT_EQ(Pass(Configure(kWindow, 10, 20, 507, 185, true)), (Told{10, 20, 507, 185}));
    EXPECT_EQ(windows.sizeQuestions, 0);
}

TEST_F(ConfigureGuard, TheServerIsAskedWhenASentSizeDiffersFromTheLastReported) {
    // Resized since the server's last report, which the toolkit may have skipped.
    ASSERT_TRUE(Pass(Configure(kWindow, 0, 0, 507, 185, false)));
    windows.serverSizes[kWindow] = {700, 300};
    EXPECT_EQ(Pass(Configure(kWindow, 5, 5, 700, 300, true)), (Told{5, 5, 700, 300}));
    EXPECT_EQ(windows.sizeQuestions, 1);
    EXPECT_EQ(Pass(Configure(kWindow, 6, 6, 700, 300, true)), (Told{6, 6, 700, 300}));
    EXPECT_EQ(windows.sizeQuestions, 1);
}

TEST_F(ConfigureGuard, ASentSizeOfAWindowThatHasGoneGoesNoFurther) {
    windows.serverSizes.clear();
    EXPECT_EQ(Pass(Configure(kWindow, 0, 0, 32767, 32767, true)), std::nullopt);
}

TEST_F(ConfigureGuard, AWindowMadeLargerThanTheScreensIsTakenAtTheirSizeAndPutBack) {
    // Without a window manager, or past its limits, another client resizes the window.
    EXPECT_EQ(Pass(Configure(kWindow, 0, 0, 32767, 32767, false)), (Told{0, 0, 1024, 768}));
    ASSERT_EQ(windows.resized.size(), 1u);
    EXPECT_EQ(windows.resized[0].first, kWindow);
    EXPECT_EQ(windows.resized[0].second, kScreens);
    // Each side on its own.
    EXPECT_EQ(Pass(Configure(kWindow, 0, 0, 2000, 100, false)), (Told{0, 0, 1024, 100}));
    EXPECT_EQ(Pass(Configure(kWindow, 0, 0, 100, 2000, false)), (Told{0, 0, 100, 768}));
    EXPECT_EQ(windows.resized.size(), 3u);
    // A sent report of the too large real size says it again: taken as bounded, and the
    // window is not put back once more.
    windows.serverSizes[kWindow] = {32767, 32767};
    EXPECT_EQ(Pass(Configure(kWindow, 0, 0, 32767, 32767, true)), (Told{0, 0, 1024, 768}));
    EXPECT_EQ(windows.resized.size(), 3u);
}

TEST_F(ConfigureGuard, SizesTheScreensCanShowGoOnAsTheyAre) {
    for (const Told size : {Told{0, 0, 507, 185}, Told{-50, 700, 1024, 768}, Told{0, 0, 1, 1}, Told{3, 4, 800, 600}})
        EXPECT_EQ(Pass(Configure(kWindow, size.x, size.y, static_cast<int>(size.width), static_cast<int>(size.height),
                                 false)),
                  size);
    EXPECT_TRUE(windows.resized.empty());
}

TEST_F(ConfigureGuard, LeavesWindowsTheToolkitDoesNotDrawAlone) {
    EXPECT_EQ(Pass(Configure(kStranger, 0, 0, 32767, 32767, true)), (Told{0, 0, 32767, 32767}));
    EXPECT_EQ(Pass(Configure(kStranger, 0, 0, 32767, 32767, false)), (Told{0, 0, 32767, 32767}));
    EXPECT_EQ(windows.sizeQuestions, 0);
    EXPECT_TRUE(windows.resized.empty());
}

TEST_F(ConfigureGuard, ADestroyedWindowsSizeIsForgotten) {
    ASSERT_TRUE(Pass(Configure(kWindow, 0, 0, 507, 185, false)));
    xcb_destroy_notify_event_t destroyed;
    std::memset(&destroyed, 0, sizeof destroyed);
    destroyed.response_type = XCB_DESTROY_NOTIFY;
    destroyed.event = destroyed.window = kWindow;
    EXPECT_FALSE(guard.Stops(reinterpret_cast<xcb_generic_event_t*>(&destroyed)));
    // An X server reuses window numbers: the next window of that number is asked about.
    EXPECT_TRUE(Pass(Configure(kWindow, 0, 0, 507, 185, true)));
    EXPECT_EQ(windows.sizeQuestions, 1);
}

}  // namespace
