// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "framework/base/file_system.h"
#include "framework/base/strings.h"
#include "runtime/exceptions.h"
#include "tests/support/file_system_doubles.h"
#include "tests/support/scratch_files.h"

namespace {

using SaveToFileTest = ScratchFileTest;

}  // namespace

// Each added line, the last included, is followed by CR LF; tabs, runs of spaces and every byte
// are written with no conversion.
TEST_F(SaveToFileTest, EveryLineEndsInCrLfAndKeepsItsBytes) {
    TStrings lines;
    lines.Add("  12\t\t => 12");
    lines.Add("+ 5\t\t => 17");
    lines.Add("= 17 \xE4\x80");
    lines.SaveToFile(file);
    EXPECT_EQ(ReadFile(file), "  12\t\t => 12\r\n+ 5\t\t => 17\r\n= 17 \xE4\x80\r\n");
}

TEST_F(SaveToFileTest, AnEmptyListGivesAnEmptyFile) {
    // The file already holds text, so a size of zero shows it was replaced, not merely left as it
    // was or appended to.
    WriteFile(file, "old content");
    TStrings().SaveToFile(file);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
}

TEST_F(SaveToFileTest, LinesLongerThanTheWriteBlockAreWrittenWhole) {
    TStrings lines;
    const std::string longLine(200000, 'x');
    lines.Add("a");
    lines.Add(longLine);
    // 65534 bytes plus CR LF make 65536, one whole write block.
    lines.Add(std::string(65534, 'y'));  // ends exactly at the block boundary with its CR LF
    lines.Add("b");
    lines.SaveToFile(file);
    EXPECT_EQ(ReadFile(file), "a\r\n" + longLine + "\r\n" + std::string(65534, 'y') + "\r\nb\r\n");
}

// 0640 differs from the usual umask default, so the check shows the replacement takes the earlier
// file's mode.
TEST_F(SaveToFileTest, ReplacingKeepsTheFilesPermissions) {
    WriteFile(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    TStrings lines;
    lines.Add("new");
    lines.SaveToFile(file);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SaveToFileTest, ADirectoryOfThatNameCannotBeCreated) {
    ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    TStrings lines;
    lines.Add("x");
    try {
        lines.SaveToFile(file);
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
        // The message names the full path given to SaveToFile.
        EXPECT_EQ(e.Message(), "Datei " + file + " kann nicht erstellt werden");
    }
    // Only the directory of that name remains, so no temporary file was left behind.
    EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
}

TEST_F(SaveToFileTest, EachFailureLeavesTheEarlierFileAndNoTemporaryFile) {
    struct Case {
        const char* name;
        void (*fail)(FaultyFileSystem&);
        bool createError;  // else a write error
    } cases[] = {
        {"create", [](FaultyFileSystem& fs) { fs.createUnnamedError = ENOSPC; }, true},
        {"first write", [](FaultyFileSystem& fs) { fs.failingWrite = 1; }, false},
        {"later write", [](FaultyFileSystem& fs) { fs.failingWrite = 2; }, false},
        {"sync", [](FaultyFileSystem& fs) { fs.syncError = EIO; }, false},
        {"close", [](FaultyFileSystem& fs) { fs.closeError = EIO; }, false},
        // someone else took the name meanwhile
        {"link", [](FaultyFileSystem& fs) { fs.linkError = EEXIST; }, true},
        {"rename", [](FaultyFileSystem& fs) { fs.renameError = EIO; }, true},
    };
    TStrings lines;
    // Each line is 9 bytes of prefix, 1 to 5 digits and CR LF, well over half a megabyte in all,
    // so the "later write" case falls after the first block.
    for (int i = 0; i < 40000; ++i) lines.Add("+ 5\t\t => " + std::to_string(i));  // several write blocks
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, "the earlier tape\r\n");
        FaultyFileSystem fs;
        c.fail(fs);
        try {
            lines.SaveToFile(file);
            ADD_FAILURE() << "no error";
        } catch (const EFCreateError& e) {
            // The link and rename cases count as create errors, and so does the create case; the
            // message is printed to help if this fails.
            EXPECT_TRUE(c.createError) << e.Message();
        } catch (const EWriteError& e) {
            EXPECT_FALSE(c.createError);
            EXPECT_EQ(e.Message(), "Stream-Write-Fehler");
        }
        // The replacement ends before the checks, so they and the next case run on the file system
        // that was in use before.
        fs.Restore();
        EXPECT_EQ(ReadFile(file), "the earlier tape\r\n");
        EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
    }
}

TEST_F(SaveToFileTest, AFileSizeLimitMidWayIsAWriteError) {
    WriteFile(file, "the earlier tape\r\n");
    TStrings lines;
    // The lines come to 308890 bytes: 12 each for 0 to 9, up to 16 each for 10000 to 19999.
    for (int i = 0; i < 20000; ++i) lines.Add("* 3\t\t => " + std::to_string(i));
    // The program ignores SIGXFSZ from its start, so that crossing the limit fails the
    // write instead of ending the process; this test program does the same while it runs.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 70000;  // the second block of the export crosses it
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // EXPECT rather than ASSERT, so the limit and the handler are restored even when no error is
    // thrown.
    EXPECT_THROW(lines.SaveToFile(file), EWriteError);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, previousHandler);
    // The earlier content stays whole, so nothing was written over it before the failure.
    EXPECT_EQ(ReadFile(file), "the earlier tape\r\n");
    EXPECT_EQ(DirectoryEntries(dir), (std::set<std::string>{"Pultino.txt"}));
}
