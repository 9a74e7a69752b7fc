// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A list of text lines in compact storage: one character buffer and the end offset of
// each line, so a line costs little more than its own characters.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TSystemServices;
struct stat;

class TStrings {
public:
    // Appends a line and returns its index; throws EListInsertError when it cannot.
    int Add(std::string_view line);
    void Clear();
    int Count() const { return static_cast<int>(ends_.size()); }
    // Line `index`; throws the list-index error for an index outside the list.
    std::string Strings(int index) const;
    std::string_view View(int index) const;

    // Writes every line followed by CR LF, the way a careful editor saves:
    // - a symbolic link is followed, and the file it ends in is the one written;
    // - a file the user may not write is left as it is (EFCreateError);
    // - the user's own regular file with a single name, in a directory the user may
    //   write, and a new file are written unnamed beside it and put in its place only
    //   when complete, with the old file's permission bits and group: a failure, or
    //   the end of the program at any moment, leaves the earlier file as it was;
    // - any other file (another owner's, one with several names, one in a directory
    //   the user may not write) is truncated and written in place, so that it keeps
    //   its owner, its other names and its place.
    // Throws EFCreateError when the file cannot be created, EWriteError when writing
    // fails.
    void SaveToFile(const std::string& fileName) const;

    // Told after each Add and Clear (the list box repaints).
    std::function<void()> OnChange;

private:
    // Writes all lines to `fd` in blocks through `block`; false when a write fails.
    bool WriteLines(TSystemServices& fs, int fd, char* block, std::size_t blockSize) const;
    bool SaveByReplacing(TSystemServices& fs, const std::string& fileName, const std::string& target,
                         const struct stat* old, char* block, std::size_t blockSize) const;
    void SaveInPlace(TSystemServices& fs, const std::string& fileName, const std::string& target, char* block,
                     std::size_t blockSize) const;

    std::string chars_;
    std::vector<std::size_t> ends_;
};
