// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The seams between the framework and the system, one a concern (the file system, the
// clock, the desktop): a replacement changes only what it overrides, ends in order, and
// every service the framework offers goes through its seam.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/clipboard.h"
#include "framework/forms.h"
#include "framework/shell.h"
#include "framework/base/strings.h"
#include "framework/base/clock.h"
#include "framework/base/desktop.h"
#include "framework/base/file_system.h"
#include "runtime/exceptions.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_files.h"

namespace {

// --- The scoped replacement ------------------------------------------------------------

TEST(ScopedServices, ChangesOnlyWhatItOverridesAndPassesTheRestOn) {
    const RecordedShell shell;
    const StoppedClock clock({1, 2, 3});
    EXPECT_EQ(&Clock(), &clock);
    EXPECT_EQ(&Desktop(), &shell);

    const TimeOfDay now = Clock().TimeOfDayNow();
    EXPECT_EQ(now.Hour, 1);
    EXPECT_EQ(now.Minute, 2);
    EXPECT_EQ(now.Second, 3);
    // The request reaches the replacement.
    ShellExecuteA(0, "open", "Pultino.txt", "", "", SW_SHOWNORMAL);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].File, "Pultino.txt");
    // The shell's replacement passes the message box on to the one it replaced (the
    // tests' recorder).
    ReportedMessages.clear();
    Application->ShowException(Exception("durchgereicht"));
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Text, "durchgereicht.");
    // And the files are the real ones.
    struct stat st {};
    EXPECT_TRUE(FileSystem().Stat("/", st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(FileSystem().Stat("/no/such/path/here", st));
    EXPECT_EQ(FileSystem().EffectiveUser(), geteuid());
}

TEST(ScopedServices, EachEndGivesBackWhatWasInUseBefore) {
    TClock* const outside = &Clock();
    {
        StoppedClock outer({10, 0, 0});
        {
            const StoppedClock inner({20, 0, 0});
            EXPECT_EQ(Clock().TimeOfDayNow().Hour, 20);
        }
        EXPECT_EQ(&Clock(), &outer);
        EXPECT_EQ(Clock().TimeOfDayNow().Hour, 10);
        outer.Restore();
        EXPECT_EQ(&Clock(), outside);
        outer.Restore();  // a second end changes nothing
        EXPECT_EQ(&Clock(), outside);
    }
    // Nor does the destructor after an early end.
    EXPECT_EQ(&Clock(), outside);
}

TEST(ScopedServices, AClockWithoutOverridesTellsTheTimeOfTheOneItReplaced) {
    const StoppedClock stopped({7, 8, 9});
    const ScopedClock passing;
    EXPECT_EQ(&Clock(), &passing);
    EXPECT_EQ(Clock().TimeOfDayNow().Hour, 7);
    EXPECT_EQ(Clock().TimeOfDayNow().Second, 9);
}

// --- What goes through it --------------------------------------------------------------

TEST(ServicesUse, ShellExecuteHandsOverTheRequestAndItsAnswer) {
    RecordedShell shell;
    shell.result = 2;
    EXPECT_EQ(ShellExecuteA(7, "open", "http://example.invalid/", "-x", "/tmp", SW_SHOWNORMAL), 2);
    EXPECT_EQ(ShellExecuteA(0, nullptr, nullptr, nullptr, nullptr, 0), 2);
    ASSERT_EQ(shell.requests.size(), 2u);
    const ShellRequest& first = shell.requests[0];
    EXPECT_EQ(first.OwnerWindow, 7u);
    EXPECT_EQ(first.Verb, "open");
    EXPECT_EQ(first.File, "http://example.invalid/");
    EXPECT_EQ(first.Parameters, "-x");
    EXPECT_EQ(first.Directory, "/tmp");
    EXPECT_EQ(first.ShowCommand, SW_SHOWNORMAL);
    const ShellRequest& second = shell.requests[1];
    EXPECT_EQ(second.Verb, "");
    EXPECT_EQ(second.File, "");
    EXPECT_EQ(second.Parameters, "");
    EXPECT_EQ(second.Directory, "");
}

TEST(ServicesUse, TheClipboardReadsAndWritesThroughTheDesktop) {
    struct HeldClipboard : ScopedDesktop {
        bool SetClipboardText(const std::string& text) override {
            held = text;
            return true;
        }
        bool GetClipboardText(std::string& text) override {
            text = held;
            return true;
        }
        std::string held = "vorher";
    } clipboard;
    TClipboard FormClipboard;
    EXPECT_EQ(FormClipboard.AsText(), "vorher");
    FormClipboard.SetAsText(" 12,5");
    EXPECT_EQ(clipboard.held, " 12,5");

    const RefusedClipboard refused;
    EXPECT_THROW(FormClipboard.SetAsText("x"), EClipboardException);
    EXPECT_THROW((void)FormClipboard.AsText(), EClipboardException);
    EXPECT_EQ(clipboard.held, " 12,5");
}

TEST(ServicesUse, AnErrorIsShownInTheDesktopsMessageBoxOverTheMainForm) {
    struct Boxes : ScopedDesktop {
        void ShowErrorBox(std::uintptr_t owner, const std::string& title, const std::string& text) override {
            ++shown;
            lastOwner = owner;
            lastTitle = title;
            lastText = text;
        }
        int shown = 0;
        std::uintptr_t lastOwner = 1;
        std::string lastTitle, lastText;
    } boxes;
    ReportedMessages.clear();
    ASSERT_EQ(Application->MainForm(), nullptr);
    Application->ShowException(Exception("Ung\xFCltige Eingabe"));
    EXPECT_EQ(boxes.shown, 1);
    EXPECT_EQ(boxes.lastOwner, 0u);  // no window yet: over none
    EXPECT_EQ(boxes.lastTitle, Application->Title());
    EXPECT_EQ(boxes.lastText, "Ung\xFCltige Eingabe.");

    // The first form created is the main form, and the box stands over its window.
    TForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    Application->ShowException(Exception("zweimal"));
    EXPECT_EQ(boxes.shown, 2);
    EXPECT_NE(boxes.lastOwner, 0u);
    EXPECT_EQ(boxes.lastOwner, form->Handle());
    // A main form that ends leaves no owner behind.
    delete form;
    EXPECT_EQ(Application->MainForm(), nullptr);
    Application->ShowException(Exception("danach"));
    EXPECT_EQ(boxes.lastOwner, 0u);
    // Replaced, not passed on as well.
    EXPECT_TRUE(ReportedMessages.empty());
}

TEST(ServicesUse, WithoutADesktopNothingOpensAndTheClipboardIsClosed) {
    TDesktop& withoutDesktop = NoDesktop();
    EXPECT_LE(withoutDesktop.OpenWithDesktop(ShellRequest{0, "open", "/", "", "", SW_SHOWNORMAL}), 32);
    std::string text = "unchanged";
    EXPECT_FALSE(withoutDesktop.SetClipboardText("x"));
    EXPECT_FALSE(withoutDesktop.GetClipboardText(text));
    EXPECT_EQ(text, "unchanged");
}

// --- The system's clock ----------------------------------------------------------------

int SecondOfDay(const TimeOfDay& t) { return t.Hour * 3600 + t.Minute * 60 + t.Second; }

TEST(SystemClock, TellsTheLocalTimeOfDayOfTheTimeZone) {
    // Two zones far from UTC and from each other, so that neither UTC nor a time that
    // ignores the zone falls within a reading's bounds.
    struct Case {
        const char* zone;
        int utcOffset;  // seconds east of UTC
    } cases[] = {{"<+14>-14", 14 * 3600}, {"<-0930>9:30", -(9 * 3600 + 30 * 60)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ScopedEnvironment environment;
        environment.Set("TZ", c.zone);
        tzset();
        // Read between two readings of the system's seconds, again if a day ends between.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::time_t before = std::time(nullptr);
            const int now = SecondOfDay(Clock().TimeOfDayNow());
            const std::time_t after = std::time(nullptr);
            const int from = static_cast<int>(((before + c.utcOffset) % 86400 + 86400) % 86400);
            const int to = static_cast<int>(((after + c.utcOffset) % 86400 + 86400) % 86400);
            if (to < from) continue;
            EXPECT_GE(now, from);
            EXPECT_LE(now, to);
            break;
        }
    }
    tzset();
}

// --- The save asks the file system in use, not the system --------------------------------------

class SaveLookUps : public ScratchFileTest {
protected:
    void SetUp() override {
        ScratchFileTest::SetUp();
        if (HasFatalFailure()) return;
        WriteFile(file, "the earlier tape\r\n");
        lines.Add("= 17");
    }
    ino_t Inode() const {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0);
        return st.st_ino;
    }
    TStrings lines;
};

TEST_F(SaveLookUps, AFileTheServicesCallADirectoryIsACreateError) {
    struct SeesADirectory : ScopedFileSystem {
        bool Stat(const std::string& path, struct stat& st) override {
            if (!ScopedFileSystem::Stat(path, st)) return false;
            st.st_mode = (st.st_mode & ~S_IFMT) | S_IFDIR;
            return true;
        }
    } services;
    EXPECT_THROW(lines.SaveToFile(file), EFCreateError);
    EXPECT_EQ(ReadFile(file), "the earlier tape\r\n");
}

TEST_F(SaveLookUps, AFileTheUserMayNotWriteIsACreateError) {
    struct NoWriting : ScopedFileSystem {
        bool MayAccess(const std::string& path, int mode) override {
            return (mode & W_OK) ? false : ScopedFileSystem::MayAccess(path, mode);
        }
    } services;
    EXPECT_THROW(lines.SaveToFile(file), EFCreateError);
    EXPECT_EQ(ReadFile(file), "the earlier tape\r\n");
}

TEST_F(SaveLookUps, AnotherUsersFileOrAClosedDirectoryIsWrittenInPlace) {
    struct Case {
        const char* name;
        bool otherUser;        // the program runs as somebody else than the file's owner
        bool closedDirectory;  // the directory may not be written
    } cases[] = {{"another user's file", true, false}, {"a directory closed to the user", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Seen : ScopedFileSystem {
            explicit Seen(const Case& c, std::string dir) : c_(c), dir_(std::move(dir)) {}
            uid_t EffectiveUser() override {
                return c_.otherUser ? ScopedFileSystem::EffectiveUser() + 1 : ScopedFileSystem::EffectiveUser();
            }
            bool MayAccess(const std::string& path, int mode) override {
                if (c_.closedDirectory && path == dir_) return false;
                return ScopedFileSystem::MayAccess(path, mode);
            }
            const Case& c_;
            std::string dir_;
        } services(c, dir);
        WriteFile(file, "the earlier tape\r\n");
        const ino_t before = Inode();
        lines.SaveToFile(file);
        EXPECT_EQ(ReadFile(file), "= 17\r\n");
        EXPECT_EQ(Inode(), before);
    }
}

TEST_F(SaveLookUps, TheLinksAreFollowedAsTheServicesReadThem) {
    // The services show a link that the file system does not hold: the save goes
    // where the services say it points.
    const std::string shown = dir + "/Kassenstreifen.txt";
    struct ALink : ScopedFileSystem {
        explicit ALink(std::string link) : link_(std::move(link)) {}
        bool Lstat(const std::string& path, struct stat& st) override {
            if (path != link_) return ScopedFileSystem::Lstat(path, st);
            st = {};
            st.st_mode = S_IFLNK | 0777;
            return true;
        }
        bool ReadLink(const std::string& path, std::string& target) override {
            if (path != link_) return ScopedFileSystem::ReadLink(path, target);
            target = "Pultino.txt";
            return true;
        }
        std::string link_;
    } services(shown);
    lines.SaveToFile(shown);
    EXPECT_EQ(ReadFile(file), "= 17\r\n");
    EXPECT_EQ(::access(shown.c_str(), F_OK), -1);
}

}  // namespace
