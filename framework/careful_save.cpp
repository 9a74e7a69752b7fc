// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving a string list the way a careful editor saves: links followed, other owners'
// files and hard links written in place, a new file written unnamed and put in place
// whole, so that a crash leaves the old file or the new one and nothing else.
#include "framework/careful_save.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/strings.h"
#include "framework/file_system.h"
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

// Follows symbolic links until `path` names something else, or nothing (a link may
// point to a file still to be created). False for a loop of links or a path that
// cannot be looked at.
bool FollowLinks(TFileSystem& system, std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (!system.Lstat(path, st)) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        std::string link;
        if (!system.ReadLink(path, link)) return false;
        path = link.front() == '/' ? link : DirectoryOf(path) + "/" + link;
    }
    return false;
}

// The one name the new file has beside the old one for the moment between getting a
// name and taking the old one's place (and, where the file system cannot hold unnamed
// files, while it is written). Always the same, so that whatever the end of a program
// left there is cleared by the next save.
std::string TemporaryNameFor(const std::string& target) { return DirectoryOf(target) + "/." + NameOf(target) + ".tmp"; }

// Removes what an interrupted save left at `temp`: only a regular file of the user's
// own with no other name, as a save leaves it, never anything else of that name.
// True when the name is free.
bool RemoveLeftover(TFileSystem& fs, const std::string& temp) {
    struct stat st {};
    if (!fs.Lstat(temp, st)) return errno == ENOENT;
    if (S_ISREG(st.st_mode) && st.st_uid == fs.EffectiveUser() && st.st_nlink == 1) fs.Remove(temp);
    return !fs.Lstat(temp, st) && errno == ENOENT;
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
// False when the old file's group cannot be given to the new one, or something else
// holds the temporary name: the caller then writes in place.
bool SaveByReplacing(const TStrings& lines, TFileSystem& fs, const std::string& fileName, const std::string& target,
                     const struct stat* old, char* block, std::size_t blockSize) {
    const std::string dir = DirectoryOf(target);
    const std::string temp = TemporaryNameFor(target);
    const bool tempFree = RemoveLeftover(fs, temp);
    if (old && !tempFree) return false;
    bool named = false;  // written under `temp` rather than unnamed
    for (;;) {
        const int fd = named ? fs.CreateNamed(temp) : fs.CreateUnnamed(dir);
        if (fd < 0) {
            if (!named && UnnamedFilesUnsupported(errno)) {
                named = true;
                continue;
            }
            throw EFCreateError(fileName);
        }
        auto abandon = [&] {
            fs.Close(fd);
            if (named) fs.Remove(temp);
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
        // own at once; beside an old one it takes the temporary name first, since a
        // name cannot be given over an existing one.
        std::string linked = temp;
        if (!named) {
            linked = old ? temp : target;
            if (!fs.Link(fd, linked)) {
                const int error = errno;
                fs.Close(fd);
                if (error == EEXIST) throw EFCreateError(fileName);
                // This file system cannot name an unnamed file after all.
                named = true;
                continue;
            }
        }
        if (!fs.Close(fd)) {
            fs.Remove(linked);
            throw EWriteError();
        }
        if (linked != target && !fs.Rename(linked, target)) {
            fs.Remove(linked);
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
        // let it be replaced.
        if (!fs.MayAccess(target, W_OK)) throw EFCreateError(fileName);
    }
    // Taken before any file exists, so that running out of memory leaves none.
    std::unique_ptr<char[]> block(new char[kBlock]);

    // Replacing the file changes nothing but its content only for the user's own
    // regular file with this one name, in a directory the user may write.
    const bool replace = !exists || (S_ISREG(old.st_mode) && old.st_uid == fs.EffectiveUser() && old.st_nlink == 1 &&
                                     fs.MayAccess(DirectoryOf(target), W_OK | X_OK));
    if (replace && SaveByReplacing(lines, fs, fileName, target, exists ? &old : nullptr, block.get(), kBlock)) return;
    SaveInPlace(lines, fs, fileName, target, block.get(), kBlock);
}
