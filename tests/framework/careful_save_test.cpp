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

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "framework/base/file_system.h"
#include "framework/base/held_signals.h"
#include "framework/base/strings.h"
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
    std::string tmp;     // root's sticky directory that all may write, as /tmp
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
        // Where anybody may make names, another user can leave one for the user to write
        // through: the kernel's protections decide, whatever the machine's settings.
        {"another user's link in a sticky directory all may write is not followed", kUser,
         [](Fixture& f) {
             f.save = f.tmp + "/Pultino.txt";
             f.tree.Symlink(f.other + "/real.txt", f.save, kOther);
             return f.tree.File(f.other + "/real.txt", kUser, kUserGroup, 0644, kOld);
         },
         Outcome::CreateError, Way::Untouched, kUser, kUserGroup, 0644, nullptr},
        {"nor is it by root", kRoot,
         [](Fixture& f) {
             f.save = f.tmp + "/Pultino.txt";
             f.tree.Symlink(f.shared + "/real.txt", f.save, kOther);
             return f.tree.File(f.shared + "/real.txt", kRoot, kRoot, 0644, kOld);
         },
         Outcome::CreateError, Way::Untouched, kRoot, kRoot, 0644, nullptr},
        {"another user's link to a file still to come there creates nothing", kUser,
         [](Fixture& f) {
             f.save = f.tmp + "/Pultino.txt";
             f.tree.Symlink(f.other + "/new.txt", f.save, kOther);
             return f.other + "/new.txt";
         },
         Outcome::CreateError, Way::Absent, 0, 0, 0, nullptr},
        {"the user's own link there is followed", kUser,
         [](Fixture& f) {
             f.save = f.tmp + "/Pultino.txt";
             f.tree.Symlink(f.other + "/real.txt", f.save, kUser);
             return f.tree.File(f.other + "/real.txt", kUser, kUserGroup, 0644, kOld);
         },
         Outcome::Saved, Way::Replaced, kUser, kUserGroup, 0644, nullptr},
        {"the directory owner's link there is followed", kUser,
         [](Fixture& f) {
             f.save = f.tmp + "/Pultino.txt";
             f.tree.Symlink(f.other + "/real.txt", f.save, kRoot);
             return f.tree.File(f.other + "/real.txt", kUser, kUserGroup, 0644, kOld);
         },
         Outcome::Saved, Way::Replaced, kUser, kUserGroup, 0644, nullptr},
        {"another user's link in a directory all may write but not sticky is followed", kUser,
         [](Fixture& f) {
             const std::string open = f.tree.Dir("open", kRoot, 0777);
             f.save = open + "/Pultino.txt";
             f.tree.Symlink(f.other + "/real.txt", f.save, kOther);
             return f.tree.File(f.other + "/real.txt", kUser, kUserGroup, 0644, kOld);
         },
         Outcome::Saved, Way::Replaced, kUser, kUserGroup, 0644, nullptr},
        {"another user's link on the way through the user's own link is not followed", kUser,
         [](Fixture& f) {
             f.tree.Symlink(f.tmp + "/step.txt", f.file(), kUser);
             f.tree.Symlink(f.other + "/real.txt", f.tmp + "/step.txt", kOther);
             return f.tree.File(f.other + "/real.txt", kUser, kUserGroup, 0644, kOld);
         },
         Outcome::CreateError, Way::Untouched, kUser, kUserGroup, 0644, nullptr},
        {"another user's file there that all may write stays as it is", kUser,
         [](Fixture& f) { return f.save = f.tree.File(f.tmp + "/Pultino.txt", kOther, kOther, 0666, kOld); },
         Outcome::CreateError, Way::Untouched, kOther, kOther, 0666, nullptr},
        {"so it does in a sticky directory its group may write", kUser,
         [](Fixture& f) {
             const std::string team = f.tree.Dir("team", kRoot, 01775);
             EXPECT_EQ(chown(team.c_str(), kRoot, kSharedGroup), 0);
             return f.save = f.tree.File(team + "/Pultino.txt", kOther, kSharedGroup, 0666, kOld);
         },
         Outcome::CreateError, Way::Untouched, kOther, kSharedGroup, 0666, nullptr},
        {"the directory owner's file there that all may write is written in place", kUser,
         [](Fixture& f) { return f.save = f.tree.File(f.tmp + "/Pultino.txt", kRoot, kRoot, 0666, kOld); },
         Outcome::Saved, Way::InPlace, kRoot, kRoot, 0666, nullptr},
        {"the user's own file there is replaced", kUser,
         [](Fixture& f) { return f.save = f.tree.File(f.tmp + "/Pultino.txt", kUser, kUserGroup, 0644, kOld); },
         Outcome::Saved, Way::Replaced, kUser, kUserGroup, 0644, nullptr},
        {"a new file there is created", kUser, [](Fixture& f) { return f.save = f.tmp + "/Pultino.txt"; },
         Outcome::Saved, Way::Created, kUser, kUserGroup, 0644, nullptr},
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
        f.tmp = f.tree.Dir("tmp", kRoot, 01777);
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

namespace {

// Whether `name` is one a save gives its new file for a moment: the file's own name
// hidden, with a random ending.
bool IsTemporaryName(const std::string& name) {
    const std::string start = ".Pultino.txt.";
    if (name.size() != start.size() + 8 || name.compare(0, start.size(), start) != 0) return false;
    for (std::size_t i = start.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// The names in `dir` but the file's own.
std::set<std::string> NamesBesideTheFile(const std::string& dir) {
    std::set<std::string> names = DirectoryEntries(dir);
    names.erase("Pultino.txt");
    return names;
}

// The real file system, on which the first `taken` temporary names asked for (by
// creating a file of that name, or by naming an unnamed one) are found to be somebody
// else's already; it records every name asked for and every name removed.
struct TakenNames : ScopedFileSystem {
    explicit TakenNames(int taken, bool unnamed) : taken(taken), unnamed(unnamed) {}
    int CreateUnnamed(const std::string& dir) override {
        if (unnamed) return ScopedFileSystem::CreateUnnamed(dir);
        errno = EOPNOTSUPP;
        return -1;
    }
    int CreateNamed(const std::string& path) override {
        asked.push_back(path);
        if (taken-- > 0) {
            errno = EEXIST;
            return -1;
        }
        return ScopedFileSystem::CreateNamed(path);
    }
    bool Link(int fd, const std::string& path) override {
        asked.push_back(path);
        if (taken-- > 0) {
            errno = EEXIST;
            return false;
        }
        return ScopedFileSystem::Link(fd, path);
    }
    void Remove(const std::string& path) override {
        removed.push_back(path);
        ScopedFileSystem::Remove(path);
    }
    int taken;
    bool unnamed;
    std::vector<std::string> asked, removed;
};

}  // namespace

TEST_F(SaveDirectory, TheTemporaryNameIsOnlyEverOneThatNoFileHas) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed file, then named" : "named from the start");
        WriteFile(file, kOld);
        TakenNames fs(2, unnamed);
        NewTape().SaveToFile(file);
        fs.Restore();
        EXPECT_EQ(ReadFile(file), kNew);
        EXPECT_TRUE(NamesBesideTheFile(dir).empty());
        // Each name taken is given up for a new one and never removed; the name used is
        // the one that was free.
        ASSERT_EQ(fs.asked.size(), 3u);
        EXPECT_EQ(std::set<std::string>(fs.asked.begin(), fs.asked.end()).size(), 3u) << "a name asked twice";
        for (const std::string& name : fs.asked) {
            EXPECT_EQ(name.substr(0, dir.size() + 1), dir + "/");
            EXPECT_TRUE(IsTemporaryName(name.substr(dir.size() + 1))) << name;
        }
        for (const std::string& name : fs.removed) EXPECT_NE(name.substr(0, dir.size() + 1), dir + "/") << name;
    }
}

TEST_F(SaveDirectory, NameAfterNameTakenIsACreateErrorThatLeavesTheFile) {
    WriteFile(file, kOld);
    TakenNames fs(1000, false);
    EXPECT_THROW(NewTape().SaveToFile(file), EFCreateError);
    fs.Restore();
    EXPECT_EQ(ReadFile(file), kOld);
    EXPECT_TRUE(fs.removed.empty());
    EXPECT_TRUE(NamesBesideTheFile(dir).empty());
}

TEST_F(SaveDirectory, AFileOfTheUsersThatLooksLikeASavesOwnIsLeftAlone) {
    const std::vector<std::string> theirs = {".Pultino.txt.tmp", ".Pultino.txt.abcdefgh", ".Pultino.txt.~"};
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        WriteFile(file, kOld);
        for (const std::string& name : theirs) WriteFile(dir + "/" + name, "mine: " + name);
        NoUnnamedFiles fs(unnamed ? 0 : EOPNOTSUPP, 0);
        NewTape().SaveToFile(file);
        fs.Restore();
        EXPECT_EQ(ReadFile(file), kNew);
        EXPECT_EQ(NamesBesideTheFile(dir), std::set<std::string>(theirs.begin(), theirs.end()));
        for (const std::string& name : theirs) EXPECT_EQ(ReadFile(dir + "/" + name), "mine: " + name);
    }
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
        const std::set<std::string> left = NamesBesideTheFile(dir);
        if (stop == Stop::AfterLink) {
            // A name cannot be given over another one: for the instant between the two
            // steps the complete new file has a temporary name as well.
            ASSERT_EQ(left.size(), 1u);
            EXPECT_TRUE(IsTemporaryName(*left.begin())) << *left.begin();
            EXPECT_TRUE(ReadFile(dir + "/" + *left.begin()) == whole);
        } else {
            EXPECT_TRUE(left.empty());
        }
        // The next save works beside it, and neither removes it nor leaves more.
        NewTape().SaveToFile(file);
        EXPECT_EQ(ReadFile(file), kNew);
        EXPECT_EQ(NamesBesideTheFile(dir), left);
        for (const std::string& name : left) unlink((dir + "/" + name).c_str());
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

TEST_F(SaveDirectory, WithoutUnnamedFilesAKilledSaveLeavesTheOldFileAndOneTemporaryName) {
    for (const Stop stop : {Stop::AfterCreate, Stop::MidWrite, Stop::AfterLink}) {
        SCOPED_TRACE(NameOf(stop));
        WriteFile(file, kOld);
        ASSERT_TRUE(KillASaveAt(stop, file, false));
        EXPECT_EQ(ReadFile(file), kOld);
        const std::set<std::string> left = NamesBesideTheFile(dir);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(IsTemporaryName(*left.begin())) << *left.begin();
        NewTape().SaveToFile(file);
        EXPECT_EQ(ReadFile(file), kNew);
        EXPECT_EQ(NamesBesideTheFile(dir), left);
        unlink((dir + "/" + *left.begin()).c_str());
    }
}

// --- a request to end the program in the middle of a save ---------------------------

namespace {

struct SignalCase {
    const char* name;
    int signal;
    bool secondName;  // the file has a second name, so it is written in place
    bool ignored;     // the program ignores the signal
};

// Saves the large tape over an earlier one in a child process that sends itself
// `signal` in the middle of the writes; returns the child's status.
int SignalMidSave(const SignalCase& c, const std::string& file) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (c.ignored) std::signal(c.signal, SIG_IGN);
        FaultyFileSystem fs;
        fs.onStep = [&fs, &c](FileStep step) {
            if (step == FileStep::Writing && fs.writes == 10) kill(getpid(), c.signal);
        };
        try {
            LargeTape().SaveToFile(file);
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

}  // namespace

TEST_F(SaveDirectory, ARequestToEndWaitsUntilTheFileIsWholeThenEndsTheProgram) {
    const SignalCase cases[] = {
        {"SIGTERM, written in place", SIGTERM, true, false}, {"SIGINT, written in place", SIGINT, true, false},
        {"SIGHUP, written in place", SIGHUP, true, false},   {"SIGQUIT, written in place", SIGQUIT, true, false},
        {"SIGTERM, replaced", SIGTERM, false, false},        {"SIGTERM ignored, written in place", SIGTERM, true, true},
    };
    const std::string& whole = LargeTapeText();
    const std::string second = dir + "/Sicherung.txt";
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, std::string(4000000, 'o'));
        if (c.secondName) {
            ASSERT_EQ(link(file.c_str(), second.c_str()), 0);
        }
        const int status = SignalMidSave(c, file);
        if (c.ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status)) << "the program went on";
            if (WIFSIGNALED(status)) {
                EXPECT_EQ(WTERMSIG(status), c.signal);
            }
        }
        EXPECT_TRUE(ReadFile(file) == whole) << "not the whole new tape";
        if (c.secondName) {
            EXPECT_TRUE(ReadFile(second) == whole);
            unlink(second.c_str());
        }
        EXPECT_TRUE(NamesBesideTheFile(dir).empty());
    }
}

TEST(HeldTermination, ASignalThatArrivesWhileHeldReachesTheHandlerThatWasThereOnlyAfterwards) {
    static volatile std::sig_atomic_t handled = 0;
    struct sigaction mine {
    }, before{};
    mine.sa_handler = [](int) { handled = handled + 1; };
    sigemptyset(&mine.sa_mask);
    ASSERT_EQ(sigaction(SIGTERM, &mine, &before), 0);
    {
        const THeldTermination outer;
        {
            const THeldTermination inner;
            raise(SIGTERM);
            raise(SIGTERM);
        }
        EXPECT_EQ(handled, 0) << "delivered while still held";
    }
    // Noted once, raised once, and the handler is the program's own again.
    EXPECT_EQ(handled, 1);
    raise(SIGTERM);
    EXPECT_EQ(handled, 2);
    sigaction(SIGTERM, &before, nullptr);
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
