// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Files for tests that touch the real file system: a scratch directory of their own,
// and reading, writing and listing files byte for byte. Plain C++, no toolkit.

#include <filesystem>
#include <set>
#include <string>

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Creates or overwrites the file with exactly these bytes.
void WriteFile(const std::string& path, const std::string& content);
// The names in the directory; none when it cannot be read.
std::set<std::string> DirectoryEntries(const std::filesystem::path& dir);

// A new, empty directory below /tmp for as long as it lives; removed with all it holds
// at the end, even when a test has taken away its write permission.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Empty when the directory could not be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

#include <gtest/gtest.h>

// A test with a scratch directory of its own and the path of the tape file in it,
// which the test creates as it needs.
class ScratchFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    const ScratchDirectory scratch{"pultino-save"};
    const std::string dir = scratch.Path().string();
    const std::string file = dir + "/Pultino.txt";
};
