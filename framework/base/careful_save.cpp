// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving a string list the way a careful editor saves: links followed as the kernel
// would follow them, other owners' files and hard links written in place, a new file
// written unnamed and put in place whole, so that a crash leaves the old file or the new
// one and nothing else, and the end of the program asked for waits for the save.
#include "framework/base/careful_save.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/base/strings.h"
#include "framework/base/file_system.h"
#include "framework/base/held_signals.h"
#include "runtime/exceptions.h"

namespace {

constexpr std::size_t kBlock = 1 << 16;

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether `dir` is a directory where anybody may make names and only their owners may
// remove them, such as the system's temporary directory: there another user can plant a
// name for somebody else to write through.
bool IsStickyAndWritableByOthers(const struct stat& dir, mode_t others) {
    return (dir.st_mode & S_ISVTX) && (dir.st_mode & others);
}

// Whether the kernel's link protection lets the user follow the link `link` (looked at
// with Lstat) found in the directory of `path`: in a sticky directory that all may write,
// only a link of the user's own or of the directory's owner is followed. The rule is
// applied whatever the system's setting, so that a machine with the protection off does
// not write the user's files through another user's link either.
bool MayFollow(TFileSystem& fs, const std::string& path, const struct stat& link) {
    if (link.st_uid == fs.EffectiveUser()) return true;
    struct stat dir {};
    if (!fs.Stat(DirectoryOf(path), dir)) return false;
    return !IsStickyAndWritableByOthers(dir, S_IWOTH) || link.st_uid == dir.st_uid;
}

// Whether the kernel's protection of files in sticky directories lets the user open the
// existing file `file` at `path` as one that may be created: in a sticky directory that
// others may write (all for a pipe, all or the group for a regular file), only a file of
// the user's own or of the directory's owner. Otherwise another user could leave a file
// there for the user to write into, and read what was written.
bool MayWriteAsCreated(TFileSystem& fs, const std::string& path, const struct stat& file) {
    if (!S_ISREG(file.st_mode) && !S_ISFIFO(file.st_mode)) return true;
    if (file.st_uid == fs.EffectiveUser()) return true;
    struct stat dir {};
    if (!fs.Stat(DirectoryOf(path), dir)) return false;
    const mode_t others = S_ISREG(file.st_mode) ? (S_IWOTH | S_IWGRP) : S_IWOTH;
    return !IsStickyAndWritableByOthers(dir, others) || file.st_uid == dir.st_uid;
}

// Follows symbolic links until `path` names something else, or nothing (a link may
// point to a file still to be created). False for a loop of links, a path that cannot
// be looked at, or a link the kernel's link protection would not follow.
bool FollowLinks(TFileSystem& system, std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (!system.Lstat(path, st)) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        if (!MayFollow(system, path, st)) return false;
        std::string link;
        if (!system.ReadLink(path, link)) return false;
        path = link.front() == '/' ? link : DirectoryOf(path) + "/" + link;
    }
    return false;
}

// A name beside `target` for the new file for the moment between getting a name and
// taking the old one's place (and, where the file system cannot hold unnamed files, while
// it is written): the old name hidden, with a random ending. It is only ever taken when
// no file has it, so no file of the user's is mistaken for one a save left.
std::string TemporaryNameFor(const std::string& target) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}()};
    std::string ending(8, ' ');
    for (char& c : ending) c = kLetters[random() % (sizeof kLetters - 1)];
    return DirectoryOf(target) + "/." + NameOf(target) + "." + ending;
}

// How often a taken temporary name is answered with another one before the save gives up.
constexpr int kNameAttempts = 100;

// Creates a new file under a temporary name of its own beside `target`; -1 with errno as
// the last attempt left it.
int CreateUnderTemporaryName(TFileSystem& fs, const std::string& target, std::string& temp) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temp = TemporaryNameFor(target);
        const int fd = fs.CreateNamed(temp);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the unnamed file `fd` a temporary name of its own beside `target`.
bool LinkUnderTemporaryName(TFileSystem& fs, int fd, const std::string& target, std::string& temp) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temp = TemporaryNameFor(target);
        if (fs.Link(fd, temp)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

bool UnnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Writes all lines to `fd` in blocks through `block`; false when a write fails.
bool WriteLines(const TStrings& lines, TFileSystem& fs, int fd, char* block, std::size_t blockSize) {
    // Lines go out in large blocks; the buffer is written whenever it fills, and each
    // line is one copy into the block.
    std::size_t used = 0;
    bool ok = true;
    auto put = [&](const char* p, std::size_t n) {
        while (n > 0 && ok) {
            if (used == blockSize) {
                ok = fs.WriteAll(fd, block, used);
                used = 0;
                if (!ok) return;
            }
            const std::size_t take = std::min(n, blockSize - used);
            std::memcpy(block + used, p, take);
            used += take;
            p += take;
            n -= take;
        }
    };
    const int count = lines.Count();
    for (int i = 0; i < count; ++i) {
        const std::string_view line = lines.View(i);
        const std::size_t n = line.size();
        if (blockSize - used >= n + 2) {  // the usual case: the line and its CR LF fit
            std::memcpy(block + used, line.data(), n);
            block[used + n] = '\r';
            block[used + n + 1] = '\n';
            used += n + 2;
        } else {
            put(line.data(), n);
            put("\r\n", 2);
            if (!ok) return false;
        }
    }
    if (used > 0) ok = fs.WriteAll(fd, block, used);
    return ok;
}

// Writes the lines to a new file in the directory of `target` and puts it in the
// place of `target` (of `old`, when there is one) once it is complete and on disk.
// False when the old file's group cannot be given to the new one: the caller then
// writes in place.
bool SaveByReplacing(const TStrings& lines, TFileSystem& fs, const std::string& fileName, const std::string& target,
                     const struct stat* old, char* block, std::size_t blockSize) {
    const std::string dir = DirectoryOf(target);
    bool named = false;  // written under a temporary name rather than unnamed
    for (;;) {
        std::string temp;  // the temporary name, once the file has one
        const int fd = named ? CreateUnderTemporaryName(fs, target, temp) : fs.CreateUnnamed(dir);
        if (fd < 0) {
            if (!named && UnnamedFilesUnsupported(errno)) {
                named = true;
                continue;
            }
            throw EFCreateError(fileName);
        }
        auto abandon = [&] {
            fs.Close(fd);
            if (!temp.empty()) fs.Remove(temp);
        };
        if (old && !fs.AdoptPermissions(fd, *old)) {
            abandon();
            return false;
        }
        if (!WriteLines(lines, fs, fd, block, blockSize) || !fs.Sync(fd)) {
            abandon();
            throw EWriteError();
        }
        // Complete and on disk: only now does the file get a name. A new file gets its
        // own at once; beside an old one it takes a temporary name first, since a name
        // cannot be given over an existing one.
        if (!named) {
            const bool linked = old ? LinkUnderTemporaryName(fs, fd, target, temp) : fs.Link(fd, target);
            if (!linked) {
                const int error = errno;
                fs.Close(fd);
                if (error == EEXIST) throw EFCreateError(fileName);
                // This file system cannot name an unnamed file after all.
                named = true;
                continue;
            }
        }
        const std::string& linked = temp.empty() ? target : temp;
        if (!fs.Close(fd)) {
            fs.Remove(linked);
            throw EWriteError();
        }
        if (!temp.empty() && !fs.Rename(temp, target)) {
            fs.Remove(temp);
            throw EFCreateError(fileName);
        }
        // A new name in a directory lasts across a crash only once the directory is synced.
        fs.SyncDirectory(dir);
        return true;
    }
}

// Truncates `target` and writes the lines into it: the file keeps its owner, its
// permissions and all its names. A failure leaves what was written up to it.
void SaveInPlace(const TStrings& lines, TFileSystem& fs, const std::string& fileName, const std::string& target,
                 char* block, std::size_t blockSize) {
    const int fd = fs.OpenInPlace(target);
    if (fd < 0) throw EFCreateError(fileName);
    const bool written = WriteLines(lines, fs, fd, block, blockSize) && fs.Sync(fd);
    const bool closed = fs.Close(fd);
    if (!written || !closed) throw EWriteError();
}

}  // namespace

void SaveLinesCarefully(const TStrings& lines, const std::string& fileName) {
    TFileSystem& fs = FileSystem();
    std::string target = fileName;
    if (!FollowLinks(fs, target)) throw EFCreateError(fileName);
    struct stat old {};
    const bool exists = fs.Stat(target, old);
    if (!exists && errno != ENOENT) throw EFCreateError(fileName);
    if (exists) {
        // A directory of that name can never be replaced by the file.
        if (S_ISDIR(old.st_mode)) throw EFCreateError(fileName);
        // A file the user may not write stays as it is, even where the directory would
        // let it be replaced; so does one the kernel would not open for the user there.
        if (!fs.MayAccess(target, W_OK) || !MayWriteAsCreated(fs, target, old)) throw EFCreateError(fileName);
    }
    // Taken before any file exists, so that running out of memory leaves none.
    std::unique_ptr<char[]> block(new char[kBlock]);
    // A request to end the program waits until the file is whole: written in place, the
    // old content is gone the moment the file is truncated.
    const THeldTermination held;

    // Replacing the file changes nothing but its content only for the user's own
    // regular file with this one name, in a directory the user may write.
    const bool replace = !exists || (S_ISREG(old.st_mode) && old.st_uid == fs.EffectiveUser() && old.st_nlink == 1 &&
                                     fs.MayAccess(DirectoryOf(target), W_OK | X_OK));
    if (replace && SaveByReplacing(lines, fs, fileName, target, exists ? &old : nullptr, block.get(), kBlock)) return;
    SaveInPlace(lines, fs, fileName, target, block.get(), kBlock);
}
