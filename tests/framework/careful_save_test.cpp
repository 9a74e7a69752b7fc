// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the tape file over what is already there, on the real file system: who may
// write it, which file a link leads to, what the file keeps of the old one, and what
// the end of the program at any moment of a save leaves behind.
//
// Cases that need a normal user run the save in a child process that has become that
// user (the suite runs as root); the child reports how the save ended in its exit code.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "framework/file_system.h"
#include "framework/strings.h"
#include "runtime/exceptions.h"
#include "tests/support/file_system_doubles.h"
#include "tests/support/scratch_files.h"
#include "tests/support/skips_fail_in_ci.h"

namespace {

constexpr uid_t kUser = 1234;
constexpr gid_t kUserGroup = 1234;
constexpr gid_t kSharedGroup = 5678;  // a second group the user belongs to
constexpr uid_t kOther = 4321;        // another user, with a group of the same number
constexpr uid_t kRoot = 0;

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

enum class Outcome { Saved = 0, CreateError = 1, WriteError = 2, OtherError = 3, NoSwitch = 90, Crashed = 99 };

std::ostream& operator<<(std::ostream& os, Outcome o) {
    switch (o) {
        case Outcome::Saved: return os << "saved";
        case Outcome::CreateError: return os << "create error";
        case Outcome::WriteError: return os << "write error";
        case Outcome::OtherError: return os << "another error";
        case Outcome::NoSwitch: return os << "could not become the user";
        case Outcome::Crashed: return os << "crashed";
    }
    return os;
}

Outcome OutcomeOf(int status) {
    if (!WIFEXITED(status)) return Outcome::Crashed;
    return static_cast<Outcome>(WEXITSTATUS(status));
}

// Saves `lines` to `path` in a child process running as `uid` (with its own group and
// kSharedGroup as supplementary group); root stays root.
Outcome SaveAs(uid_t uid, const TStrings& lines, const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (uid != kRoot) {
            const gid_t groups[] = {kUserGroup, kSharedGroup};
            if (setgroups(2, groups) != 0 || setresgid(kUserGroup, kUserGroup, kUserGroup) != 0 ||
                setresuid(uid, uid, uid) != 0)
                _exit(static_cast<int>(Outcome::NoSwitch));
        }
        try {
            lines.SaveToFile(path);
            _exit(static_cast<int>(Outcome::Saved));
        } catch (const EFCreateError&) {
            _exit(static_cast<int>(Outcome::CreateError));
        } catch (const EWriteError&) {
            _exit(static_cast<int>(Outcome::WriteError));
        } catch (...) {
            _exit(static_cast<int>(Outcome::OtherError));
        }
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return Outcome::Crashed;
    return OutcomeOf(status);
}

// A directory tree of its own under /tmp that every user may pass through.
class Tree {
public:
    Tree() { chmod(root.c_str(), 0755); }

    std::string Dir(const std::string& name, uid_t owner, mode_t mode) {
        const std::string path = root + "/" + name;
        EXPECT_EQ(mkdir(path.c_str(), mode), 0) << path;
        EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        dirs.push_back(path);
        return path;
    }
    std::string File(const std::string& path, uid_t owner, gid_t group, mode_t mode, const std::string& bytes) {
        WriteFile(path, bytes);
        EXPECT_EQ(chown(path.c_str(), owner, group), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    }
    void Symlink(const std::string& text, const std::string& path, uid_t owner) {
        EXPECT_EQ(symlink(text.c_str(), path.c_str()), 0) << path;
        EXPECT_EQ(lchown(path.c_str(), owner, owner), 0);
    }
    // Every name in every directory of the tree.
    std::set<std::string> AllNames() const {
        std::set<std::string> all;
        for (const std::string& d : dirs)
            for (const std::string& n : DirectoryEntries(d)) all.insert(d + "/" + n);
        return all;
    }

    const ScratchDirectory scratch{"pultino-careful"};
    const std::string root = scratch.Path().string();
    std::vector<std::string> dirs;
};

const char kOld[] = "the earlier tape\r\n";
const char kNew[] = "  12\t\t => 12\r\n+ 5\t\t => 17\r\n= 17\r\n";

TStrings NewTape() {
    TStrings lines;
    lines.Add("  12\t\t => 12");
    lines.Add("+ 5\t\t => 17");
    lines.Add("= 17");
    return lines;
}

// What became of the file that the save was to write.
enum class Way {
    Replaced,   // a new file in its place, with the new tape
    InPlace,    // the same file, holding the new tape
    Untouched,  // the same file, holding the earlier tape
    Created,    // there was none; now there is one with the new tape
    Absent,     // there was none and there is none
};

struct Fixture {
    Tree tree;
    std::string home;    // the user's own directory, where the save goes
    std::string shared;  // root's directory, which the user may not write
    std::string other;   // another directory of the user's
    std::string save;    // the name the tape is saved to: home's Pultino.txt unless set
    std::string file() const { return home + "/Pultino.txt"; }
};

struct Case {
    const char* name;
    uid_t runAs;
    // Sets up the case and returns the file that the save ends up writing.
    std::function<std::string(Fixture&)> setUp;
    Outcome outcome;
    Way way;
    uid_t uid;
    gid_t gid;
    mode_t mode;  // all of st_mode & 07777
    // Further checks of the case (links, names).
    std::function<void(Fixture&)> alsoCheck;
};

class CarefulSave : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) PULTINO_SKIP() << "acting as another user needs root";
        oldMask = umask(022);
    }
    void TearDown() override {
        if (geteuid() == 0) umask(oldMask);
    }
    mode_t oldMask = 022;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"the user's own file is replaced, its permissions kept", kUser,
         [](Fixture& f) { return f.tree.File(f.file(), kUser, kUserGroup, 0640, kOld); }, Outcome::Saved, Way::Replaced,
         kUser, kUserGroup, 0640, nullptr},
        {"the user's own read-only file stays as it is", kUser,
         [](Fixture& f) { return f.tree.File(f.file(), kUser, kUserGroup, 0444, kOld); }, Outcome::CreateError,
         Way::Untouched, kUser, kUserGroup, 0444, nullptr},
        {"another user's writable file is written in place and keeps its owner", kUser,
         [](Fixture& f) { return f.tree.File(f.file(), kOther, kOther, 0666, kOld); }, Outcome::Saved, Way::InPlace,
         kOther, kOther, 0666, nullptr},
        {"another user's file the user may not write stays, though the directory is the user's", kUser,
         [](Fixture& f) { return f.tree.File(f.file(), kOther, kOther, 0644, kOld); }, Outcome::CreateError,
         Way::Untouched, kOther, kOther, 0644, nullptr},
        {"a writable file in a directory the user may not write is written in place", kUser,
         [](Fixture& f) {
             f.save = f.shared + "/Pultino.txt";
             return f.tree.File(f.save, kUser, kUserGroup, 0644, kOld);
         },
         Outcome::Saved, Way::InPlace, kUser, kUserGroup, 0644, nullptr},
        {"a read-only file in a directory the user may not write stays", kUser,
         [](Fixture& f) {
             f.save = f.shared + "/Pultino.txt";
             return f.tree.File(f.save, kRoot, kRoot, 0644, kOld);
         },
         Outcome::CreateError, Way::Untouched, kRoot, kRoot, 0644, nullptr},
        {"no file in a directory the user may not write: none is created", kUser,
         [](Fixture& f) { return f.save = f.shared + "/Pultino.txt"; }, Outcome::CreateError, Way::Absent, 0, 0, 0,
         nullptr},
        {"a new file gets the usual permissions", kUser, [](Fixture& f) { return f.file(); }, Outcome::Saved,
         Way::Created, kUser, kUserGroup, 0644, nullptr},
        {"set-id and sticky bits are not given to the new file", kUser,
         [](Fixture& f) { return f.tree.File(f.file(), kUser, kUserGroup, 07755, kOld); }, Outcome::Saved,
         Way::Replaced, kUser, kUserGroup, 0755, nullptr},
        {"root's own file loses its set-id bits too", kRoot,
         [](Fixture& f) { return f.tree.File(f.file(), kRoot, kRoot, 06750, kOld); }, Outcome::Saved, Way::Replaced,
         kRoot, kRoot, 0750, nullptr},
        {"a file of another group of the user's keeps that group", kUser,
         [](Fixture& f) { return f.tree.File(f.file(), kUser, kSharedGroup, 0660, kOld); }, Outcome::Saved,
         Way::Replaced, kUser, kSharedGroup, 0660, nullptr},
        {"a file of a group the user is not in is written in place and keeps it", kUser,
         [](Fixture& f) { return f.tree.File(f.file(), kUser, kOther, 0664, kOld); }, Outcome::Saved, Way::InPlace,
         kUser, kOther, 0664, nullptr},
        {"root writes another user's file in place, which keeps its owner", kRoot,
         [](Fixture& f) { return f.tree.File(f.file(), kOther, kOther, 0600, kOld); }, Outcome::Saved, Way::InPlace,
         kOther, kOther, 0600, nullptr},
        {"a file with a second name is written in place: both names see the new tape", kUser,
         [](Fixture& f) {
             f.tree.File(f.file(), kUser, kUserGroup, 0644, kOld);
             EXPECT_EQ(link(f.file().c_str(), (f.other + "/Sicherung.txt").c_str()), 0);
             return f.file();
         },
         Outcome::Saved, Way::InPlace, kUser, kUserGroup, 0644,
         [](Fixture& f) {
             EXPECT_EQ(ReadFile(f.other + "/Sicherung.txt"), kNew);
             EXPECT_EQ(StatOf(f.file()).st_nlink, 2u);
             EXPECT_EQ(StatOf(f.file()).st_ino, StatOf(f.other + "/Sicherung.txt").st_ino);
         }},
        {"a symbolic link: the file it points to is replaced, the link kept", kUser,
         [](Fixture& f) {
             f.tree.Symlink("../other/real.txt", f.file(), kUser);
             return f.tree.File(f.other + "/real.txt", kUser, kUserGroup, 0600, kOld);
         },
         Outcome::Saved, Way::Replaced, kUser, kUserGroup, 0600,
         [](Fixture& f) {
             EXPECT_TRUE(S_ISLNK(StatOf(f.file()).st_mode));
             char text[64] = {};
             EXPECT_GT(readlink(f.file().c_str(), text, sizeof text - 1), 0);
             EXPECT_STREQ(text, "../other/real.txt");
         }},
        {"a chain of links to a file in a directory the user may not write: written in place", kUser,
         [](Fixture& f) {
             f.tree.Symlink("step.txt", f.file(), kUser);
             f.tree.Symlink(f.shared + "/real.txt", f.home + "/step.txt", kUser);
             return f.tree.File(f.shared + "/real.txt", kUser, kUserGroup, 0644, kOld);
         },
         Outcome::Saved, Way::InPlace, kUser, kUserGroup, 0644,
         [](Fixture& f) {
             EXPECT_TRUE(S_ISLNK(StatOf(f.file()).st_mode));
             EXPECT_TRUE(S_ISLNK(StatOf(f.home + "/step.txt").st_mode));
         }},
        {"a link to a file the user may not write: nothing changes", kUser,
         [](Fixture& f) {
             f.tree.Symlink("../other/real.txt", f.file(), kUser);
             return f.tree.File(f.other + "/real.txt", kUser, kUserGroup, 0444, kOld);
         },
         Outcome::CreateError, Way::Untouched, kUser, kUserGroup, 0444,
         [](Fixture& f) { EXPECT_TRUE(S_ISLNK(StatOf(f.file()).st_mode)); }},
        {"a link to a file still to come: the file is created where it points", kUser,
         [](Fixture& f) {
             f.tree.Symlink("../other/new.txt", f.file(), kUser);
             return f.other + "/new.txt";
         },
         Outcome::Saved, Way::Created, kUser, kUserGroup, 0644,
         [](Fixture& f) { EXPECT_TRUE(S_ISLNK(StatOf(f.file()).st_mode)); }},
        {"links that lead round in a circle cannot be created", kUser,
         [](Fixture& f) {
             f.tree.Symlink("b.txt", f.file(), kUser);
             f.tree.Symlink("Pultino.txt", f.home + "/b.txt", kUser);
             return f.home + "/nothing.txt";
         },
         Outcome::CreateError, Way::Absent, 0, 0, 0, nullptr},
    };
    return cases;
}

}  // namespace

TEST_F(CarefulSave, EachKindOfFileEndsAsAUserWouldExpect) {
    const TStrings lines = NewTape();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ASSERT_FALSE(f.tree.root.empty());
        f.home = f.tree.Dir("home", kUser, 0755);
        f.shared = f.tree.Dir("shared", kRoot, 0755);
        f.other = f.tree.Dir("other", kUser, 0755);
        f.save = f.file();
        const std::string written = c.setUp(f);
        const bool existed = Exists(written);
        const ino_t inodeBefore = existed ? StatOf(written).st_ino : 0;
        std::set<std::string> namesExpected = f.tree.AllNames();
        if (c.way == Way::Created) namesExpected.insert(written);

        EXPECT_EQ(SaveAs(c.runAs, lines, f.save), c.outcome);

        if (c.way == Way::Absent) {
            EXPECT_FALSE(Exists(written));
        } else {
            const struct stat st = StatOf(written);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(ReadFile(written), c.way == Way::Untouched ? kOld : kNew);
            if (c.way == Way::Replaced) {
                EXPECT_NE(st.st_ino, inodeBefore) << "not replaced";
            }
            if (c.way == Way::InPlace || c.way == Way::Untouched) {
                EXPECT_EQ(st.st_ino, inodeBefore) << "replaced";
            }
            EXPECT_EQ(st.st_uid, c.uid);
            EXPECT_EQ(st.st_gid, c.gid);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        }
        // No name more or less anywhere in the tree.
        EXPECT_EQ(f.tree.AllNames(), namesExpected);
        if (c.alsoCheck) c.alsoCheck(f);
    }
}

// --- where unnamed files are not to be had ------------------------------------------

namespace {

// The real file system, without unnamed files: creating one fails with `createError`,
// or naming one fails with `linkError`.
struct NoUnnamedFiles : FaultyFileSystem {
    NoUnnamedFiles(int createError, int linkError) {
        createUnnamedError = createError;
        this->linkError = linkError;
    }
};

using SaveDirectory = ScratchFileTest;

}  // namespace

TEST_F(SaveDirectory, WithoutUnnamedFilesATemporaryNameIsUsedAndGone) {
    struct Fallback {
        const char* name;
        int createError, linkError;
        bool oldFile;
    } cases[] = {
        {"not supported", EOPNOTSUPP, 0, true},
        {"refused as a directory", EISDIR, 0, true},
        {"unknown flag", EINVAL, 0, false},
        {"cannot be named", 0, ENOENT, true},
        {"cannot be named, new file", 0, EPERM, false},
    };
    const TStrings lines = NewTape();
    for (const Fallback& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.oldFile)
            WriteFile(file, kOld);
        else
            unlink(file.c_str());
        NoUnnamedFiles fs(c.createError, c.linkError);
        EXPECT_NO_THROW(lines.SaveToFile(file));
        fs.Restore();
        EXPECT_EQ(fs.namedCreated, 1);
        EXPECT_EQ(ReadFile(file), kNew);
        EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
    }
}

TEST_F(SaveDirectory, AnyOtherFailureToCreateTheFileIsACreateErrorWithoutATemporaryName) {
    WriteFile(file, kOld);
    NoUnnamedFiles fs(ENOSPC, 0);
    try {
        NewTape().SaveToFile(file);
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Datei " + file + " kann nicht erstellt werden");
    }
    fs.Restore();
    EXPECT_EQ(fs.namedCreated, 0);
    EXPECT_EQ(ReadFile(file), kOld);
    EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
}

TEST_F(SaveDirectory, WhatAnInterruptedSaveLeftIsClearedButNothingElseOfThatName) {
    const std::string temp = dir + "/.Pultino.txt.tmp";
    WriteFile(file, kOld);
    WriteFile(temp, "half a tape");
    NewTape().SaveToFile(file);
    EXPECT_EQ(ReadFile(file), kNew);
    EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));

    // A file of that name with a second name is somebody's data: left alone, and the
    // tape is written in place instead.
    WriteFile(file, kOld);
    WriteFile(temp, "kept");
    ASSERT_EQ(link(temp.c_str(), (dir + "/kept.txt").c_str()), 0);
    const ino_t inode = StatOf(file).st_ino;
    NewTape().SaveToFile(file);
    EXPECT_EQ(ReadFile(file), kNew);
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(ReadFile(temp), "kept");
    EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt", ".Pultino.txt.tmp", "kept.txt"}));
}

TEST_F(SaveDirectory, AFailedWriteInPlaceIsAWriteErrorAndLeavesWhatWasWritten) {
    if (geteuid() != 0) PULTINO_SKIP() << "another user's file needs root";
    WriteFile(file, std::string(300000, 'o'));
    ASSERT_EQ(chown(file.c_str(), kOther, kOther), 0);  // written in place
    const ino_t inode = StatOf(file).st_ino;
    FaultyFileSystem fs;
    fs.failingWrite = 2;
    TStrings lines;
    for (int i = 0; i < 20000; ++i) lines.Add("+ 5\t\t => 17");  // several 64 KB blocks
    try {
        lines.SaveToFile(file);
        ADD_FAILURE() << "no error";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), "Stream-Write-Fehler");
    }
    fs.Restore();
    EXPECT_EQ(fs.writes, 2);
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(StatOf(file).st_uid, kOther);
    // Truncated, then the first block: the earlier content is gone, the new one begun.
    const std::string now = ReadFile(file);
    EXPECT_EQ(now.size(), 1u << 16);
    EXPECT_EQ(now.substr(0, 13), "+ 5\t\t => 17\r\n");
    EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
}

// --- the end of the program in the middle of a save ---------------------------------

namespace {

enum class Stop { AfterCreate, FirstWrite, MidWrite, AfterSync, AfterLink, AfterRename };

const char* NameOf(Stop s) {
    switch (s) {
        case Stop::AfterCreate: return "after the file is created";
        case Stop::FirstWrite: return "before the first write";
        case Stop::MidWrite: return "in the middle of the writes";
        case Stop::AfterSync: return "after the sync, before the file is named";
        case Stop::AfterLink: return "after the file is named, before it takes the old one's place";
        case Stop::AfterRename: return "after it took the old one's place";
    }
    return "";
}

// Whether the save has got to `stop` at this step, with `writes` writes asked so far.
bool IsAt(Stop stop, FileStep step, int writes) {
    switch (stop) {
        case Stop::AfterCreate: return step == FileStep::Created;
        case Stop::FirstWrite: return step == FileStep::Writing && writes == 1;
        case Stop::MidWrite: return step == FileStep::Writing && writes == 10;
        case Stop::AfterSync: return step == FileStep::Linking;
        case Stop::AfterLink: return step == FileStep::Linked || step == FileStep::Renaming;
        case Stop::AfterRename: return step == FileStep::Renamed;
    }
    return false;
}

// The real file system (or one without unnamed files), which at one point tells the
// test through a pipe that it got there and then waits to be killed.
struct StoppingFileSystem : FaultyFileSystem {
    StoppingFileSystem(Stop stop, int pipe, bool unnamed) {
        if (!unnamed) createUnnamedError = EOPNOTSUPP;
        onStep = [this, stop, pipe](FileStep step) {
            if (!IsAt(stop, step, writes)) return;
            const char c = 's';
            if (write(pipe, &c, 1) != 1) _exit(97);
            for (;;) pause();
        };
    }
};

// A tape of some 3 MB: about fifty blocks.
const TStrings& LargeTape() {
    static const TStrings lines = [] {
        TStrings l;
        for (int i = 0; i < 200000; ++i) l.Add("+ 5\t\t => " + std::to_string(i));
        return l;
    }();
    return lines;
}

const std::string& LargeTapeText() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < LargeTape().Count(); ++i) t += LargeTape().Strings(i) + "\r\n";
        return t;
    }();
    return text;
}

// Starts a save of the large tape in a child process and kills it where `stop` says.
// False when the child never got there.
bool KillASaveAt(Stop stop, const std::string& file, bool unnamed) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        StoppingFileSystem fs(stop, fds[1], unnamed);
        try {
            LargeTape().SaveToFile(file);
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    close(fds[1]);
    char c = 0;
    const bool arrived = read(fds[0], &c, 1) == 1;  // EOF when the child ended instead
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return arrived && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

TEST_F(SaveDirectory, KilledAtAnyPointTheOldFileOrTheWholeNewOneIsThereAndNothingElse) {
    const std::string& whole = LargeTapeText();
    for (const Stop stop :
         {Stop::AfterCreate, Stop::FirstWrite, Stop::MidWrite, Stop::AfterSync, Stop::AfterLink, Stop::AfterRename}) {
        SCOPED_TRACE(NameOf(stop));
        WriteFile(file, kOld);
        ASSERT_TRUE(KillASaveAt(stop, file, true));
        if (stop == Stop::AfterRename) {
            EXPECT_TRUE(ReadFile(file) == whole) << "not the whole new tape";
        } else {
            EXPECT_EQ(ReadFile(file), kOld);
        }
        if (stop == Stop::AfterLink) {
            // A name cannot be given over another one: for the instant between the two
            // steps the complete new file has the temporary name as well.
            EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt", ".Pultino.txt.tmp"}));
            EXPECT_TRUE(ReadFile(dir + "/.Pultino.txt.tmp") == whole);
        } else {
            EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
        }
        // The next save finds everything in order and leaves nothing behind.
        NewTape().SaveToFile(file);
        EXPECT_EQ(ReadFile(file), kNew);
        EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
    }
}

TEST_F(SaveDirectory, KilledWhileWritingANewFileLeavesNoFileAtAll) {
    const std::string& whole = LargeTapeText();
    for (const Stop stop : {Stop::AfterCreate, Stop::FirstWrite, Stop::MidWrite, Stop::AfterSync, Stop::AfterLink}) {
        SCOPED_TRACE(NameOf(stop));
        unlink(file.c_str());
        ASSERT_TRUE(KillASaveAt(stop, file, true));
        if (stop == Stop::AfterLink) {
            EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
            EXPECT_TRUE(ReadFile(file) == whole) << "not the whole new tape";
        } else {
            EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{}));
        }
    }
}

TEST_F(SaveDirectory, WithoutUnnamedFilesWhatAKilledSaveLeftIsClearedByTheNext) {
    for (const Stop stop : {Stop::AfterCreate, Stop::MidWrite, Stop::AfterLink}) {
        SCOPED_TRACE(NameOf(stop));
        WriteFile(file, kOld);
        ASSERT_TRUE(KillASaveAt(stop, file, false));
        EXPECT_EQ(ReadFile(file), kOld);
        EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt", ".Pultino.txt.tmp"}));
        NewTape().SaveToFile(file);
        EXPECT_EQ(ReadFile(file), kNew);
        EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
    }
}

TEST_F(SaveDirectory, AFileSizeLimitIsAWriteErrorWhenTheSignalIsIgnored) {
    // The program ignores SIGXFSZ at start; so does this test.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    WriteFile(file, kOld);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(LargeTape().SaveToFile(file), EWriteError);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadFile(file), kOld);
    EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
}
