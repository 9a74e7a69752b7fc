// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's one table of keys and what is written from it or about it: --help in
// columns, and the manual pages and the README naming the same keys in the same places.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calculator/command_line.h"
#include "calculator/window_keys.h"

namespace {

using PlacedKeys = std::set<std::pair<KeyPlace, std::string>>;

// Each row's key names in the given language are paired with the row's place. The set orders by
// place, then by name, and drops duplicates, so a document compared with it may name its keys in
// any order.
PlacedKeys TableKeys(const std::string& language) {
    PlacedKeys keys;
    for (const WindowKeyRow& row : WindowKeys())
        for (const std::string& name : NamedKeys(row, language)) keys.insert({row.Place, name});
    return keys;
}

// Prints every place other than Tape as "entry:". It is used only to make the failure messages
// readable.
std::string Describe(const PlacedKeys& keys) {
    std::string text;
    for (const auto& [place, name] : keys) text += (place == KeyPlace::Tape ? "tape:" : "entry:") + name + " ";
    return text;
}

// getline splits only at '\n'. A trailing newline adds no empty last line, and a '\r' stays at the
// end of its line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The path is taken relative to PULTINO_SOURCE_DIR and read in binary mode, so the bytes arrive
// unchanged. A file that cannot be opened yields an empty string, which callers assert against.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(PULTINO_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "Menü" is five
// bytes, but the 0xBC of "ü" is skipped, so the count is 4.
size_t CodePoints(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// --- --help ----------------------------------------------------------------------

// The column each description of an option or key begins in, found as the reader's eye
// finds it: after the first gap of two or more blanks; a line holding only keys has its
// description on the next line, indented to the column.
std::vector<size_t> DescriptionColumns(const std::string& usage) {
    std::vector<size_t> columns;
    const std::vector<std::string> lines = LinesOf(usage);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Only lines indented by two blanks are option or key lines. Headings and prose are
        // skipped.
        if (line.rfind("  ", 0) != 0) continue;
        // The search starts at 2 so the indent itself is not taken as the gap. For example, in "
        // -h  Hilfe" the gap is at 4 and the description begins at column 6.
        const size_t gap = line.find("  ", 2);
        if (gap == std::string::npos) {
            // Keys alone: the next line is their description.
            EXPECT_LT(i + 1, lines.size()) << line;
            // After a failed expectation, this stops before reading past the last line.
            if (i + 1 == lines.size()) break;
            // The description line is consumed here. Otherwise its deep indent would match the gap
            // search at position 2 and be counted as a second column.
            const std::string& next = lines[++i];
            const size_t start = next.find_first_not_of(' ');
            EXPECT_NE(start, std::string::npos) << line;
            EXPECT_GT(start, 2u) << "no description under \"" << line << "\"";
            // Leading blanks are one byte each, so this byte offset is also the column.
            columns.push_back(start);
            continue;
        }
        const size_t start = line.find_first_not_of(' ', gap);
        EXPECT_NE(start, std::string::npos) << line;
        // Code points, not bytes, are counted, because a key name such as "Menütaste" holds
        // multi-byte characters that would shift a byte offset past the printed column.
        columns.push_back(CodePoints(line.substr(0, start)));
    }
    return columns;
}

TEST(UsageText, EveryDescriptionStartsInTheSameColumn) {
    const std::string usage = UsageText();
    const std::vector<size_t> columns = DescriptionColumns(usage);
    // Both options and every row of the table.
    ASSERT_EQ(columns.size(), 2 + WindowKeys().size()) << usage;
    for (size_t column : columns) EXPECT_EQ(column, columns.front()) << usage;
}

TEST(UsageText, FitsATerminalOfEightyColumns) {
    // Width is measured in code points, so umlauts count as one column.
    for (const std::string& line : LinesOf(UsageText())) EXPECT_LE(CodePoints(line), 80u) << line;
}

TEST(UsageText, ListsEveryRowOfTheTableUnderItsPlace) {
    const std::string usage = UsageText();
    // Keys printed before this heading belong to the entry field, and keys printed after it belong
    // to the tape.
    const size_t tapeHeading = usage.find("Tasten im Rechenstreifen:");
    ASSERT_NE(tapeHeading, std::string::npos);
    for (const WindowKeyRow& row : WindowKeys()) {
        // The key column is followed by a blank when the description shares its line, or by a
        // newline when the keys stand alone.
        const size_t at = usage.find("  " + KeyColumnText(row, "de") + " ");
        const size_t ownLine = usage.find("  " + KeyColumnText(row, "de") + "\n");
        const size_t found = at != std::string::npos ? at : ownLine;
        ASSERT_NE(found, std::string::npos) << KeyColumnText(row, "de");
        EXPECT_EQ(found > tapeHeading, row.Place == KeyPlace::Tape) << KeyColumnText(row, "de");
        // The search starts at the keys, so the description must come after them, not merely
        // somewhere earlier.
        EXPECT_NE(usage.find(row.Description, found), std::string::npos) << row.Description;
    }
}

// --- The table itself ------------------------------------------------------------------

TEST(WindowKeys, NoKeyMeansTwoThingsInOnePlaceAndEachComponentHasOneKey) {
    // Uniqueness is per place, so one key may appear once for the entry field and once for the
    // tape.
    std::set<std::pair<KeyPlace, std::string>> seen;
    std::set<std::string> components;
    for (const WindowKeyRow& row : WindowKeys())
        for (const WindowKey& key : row.Keys) {
            const std::string name = ShortCutToText(key.Key, "en");
            EXPECT_FALSE(name.empty()) << "a key without a name in: " << row.Description;
            EXPECT_TRUE(seen.insert({row.Place, name}).second) << name << " twice";
            // Rows may hold keys with no component. Component names must be unique across the
            // whole table, whatever the place.
            if (key.Component) {
                EXPECT_TRUE(components.insert(key.Component).second) << key.Component << " twice";
            }
        }
}

TEST(WindowKeys, KeyOfComponentFindsTheBoundKeyAndNothingForOthers) {
    EXPECT_EQ(KeyOfComponent("kopieren1"), ShortCut('C', ssCtrl));
    EXPECT_EQ(KeyOfComponent("SpeedButton5"), CharacterKey('C'));
    EXPECT_TRUE(KeyOfComponent("Edit1").IsEmpty());
}

TEST(WindowKeys, ColumnTextNamesARunByItsEndsAndAlternativesEach) {
    const std::vector<WindowKeyRow>& rows = WindowKeys();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(KeyColumnText(rows.front(), "de"), "0 bis 9");
    EXPECT_EQ(KeyColumnText(rows.front(), "en"), "0 to 9");
    // A row built by hand checks joining without depending on the table's contents. The
    // alternatives are joined by commas, with "oder" or "or" before the last.
    WindowKeyRow alternatives{
        KeyPlace::Tape, {{ShortCut(VK_F6)}, {ShortCut(VK_F6, ssShift)}, {ShortCut(VK_ESCAPE)}}, false, ""};
    EXPECT_EQ(KeyColumnText(alternatives, "de"), "F6, Umschalt+F6 oder Escape");
    EXPECT_EQ(KeyColumnText(alternatives, "en"), "F6, Shift+F6 or Escape");
    alternatives.Keys = {{ShortCut(VK_APPS)}};
    EXPECT_EQ(KeyColumnText(alternatives, "de"), "Men\u00fctaste");  // UTF-8, as printed
}

// --- The documents ---------------------------------------------------------------------

// The arguments of a roff request line: words, or quoted strings; "\ " is a blank
// within a word.
std::vector<std::string> RoffArguments(const std::string& line) {
    std::vector<std::string> args;
    // Parsing begins at the first blank, which skips the request name. A request with no blank has
    // no arguments.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        std::string arg;
        if (line[i] == '"') {
            // An unclosed quote takes the rest of the line, and then sets i to npos, which ends
            // the loop.
            const size_t end = line.find('"', i + 1);
            arg = line.substr(i + 1, end - i - 1);
            i = end == std::string::npos ? end : end + 1;
        } else {
            while (i < line.size() && line[i] != ' ') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    arg += line[i + 1] == '-' ? '-' : line[i + 1];
                    i += 2;
                } else {
                    arg += line[i++];
                }
            }
        }
        args.push_back(arg);
    }
    return args;
}

// The keys a manual page names in its section of keys: the bold words of each tagged
// paragraph's tag, in the place its heading line names.
PlacedKeys ManPageKeys(const std::string& page, const std::string& section) {
    PlacedKeys keys;
    const std::vector<std::string> lines = LinesOf(page);
    bool inSection = false;
    KeyPlace place = KeyPlace::EntryField;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Every .SH line resets the flag, so the next section heading ends the wanted section.
        if (line.rfind(".SH", 0) == 0) inSection = line == ".SH " + section;
        if (!inSection) continue;
        // Any line of the section that names a place switches the place. The place stays
        // EntryField until such a line appears.
        if (line.find("Eingabefeld:") != std::string::npos || line.find("entry field:") != std::string::npos)
            place = KeyPlace::EntryField;
        if (line.find("Rechenstreifen:") != std::string::npos || line.find("tape:") != std::string::npos)
            place = KeyPlace::Tape;
        // Only a .TP followed by a tag line counts. The tag line is consumed so it is not read
        // again as text.
        if (line != ".TP" || i + 1 == lines.size()) continue;
        const std::string& tag = lines[++i];
        const std::vector<std::string> args = RoffArguments(tag);
        if (tag.rfind(".B ", 0) == 0) {
            for (const std::string& a : args) keys.insert({place, a});
        } else if (tag.rfind(".BR ", 0) == 0) {
            // .BR alternates bold and roman arguments, so the even indices are the keys. For
            // example, Ctrl+0 " to " Ctrl+4 yields Ctrl+0 and Ctrl+4.
            for (size_t a = 0; a < args.size(); a += 2) keys.insert({place, args[a]});
        }
    }
    return keys;
}

// The keys the README's table of keys names: the words in backticks of its rows.
PlacedKeys ReadmeKeys(const std::string& readme) {
    PlacedKeys keys;
    for (const std::string& line : LinesOf(readme)) {
        // The place comes from the first cell. The header, separator and prose lines match neither
        // prefix and are skipped.
        KeyPlace place;
        if (line.rfind("| entry field |", 0) == 0)
            place = KeyPlace::EntryField;
        else if (line.rfind("| tape |", 0) == 0)
            place = KeyPlace::Tape;
        else
            continue;
        // column is the second '|' and end is the third, so cell is the second column. For
        // example, "| tape | `F6` or `Esc` |" yields F6 and Esc.
        const size_t column = line.find('|', 1);
        const size_t end = line.find('|', column + 1);
        const std::string cell = line.substr(column, end - column);
        for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            const size_t close = cell.find('`', open + 1);
            // An unpaired backtick ends the scan of that cell.
            if (close == std::string::npos) break;
            keys.insert({place, cell.substr(open + 1, close - open - 1)});
            open = close + 1;
        }
    }
    return keys;
}

// Name labels the test, File is relative to the source directory, Language selects the table's
// names, and Keys parses the file's text.
struct DocumentCase {
    const char* Name;
    const char* File;
    const char* Language;
    PlacedKeys (*Keys)(const std::string&);
};

// This lets gtest print the case's name instead of its raw bytes.
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.Name; }

class DocumentedKeys : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentedKeys, AreTheKeysOfTheTable) {
    const DocumentCase& c = GetParam();
    const std::string text = ReadSource(c.File);
    // Asserting here reports a missing or unreadable file separately from a mismatch of keys.
    ASSERT_FALSE(text.empty()) << c.File;
    const PlacedKeys documented = c.Keys(text);
    const PlacedKeys table = TableKeys(c.Language);
    // Set equality fails both on a key the document lacks and on one the window does not have.
    EXPECT_EQ(documented, table) << c.File << " names: " << Describe(documented)
                                 << "\nthe window has: " << Describe(table);
}

// The lambdas capture nothing, so they convert to the function pointer. Each Name must be a valid
// gtest test name.
INSTANTIATE_TEST_SUITE_P(Table, DocumentedKeys,
                         ::testing::Values(DocumentCase{"GermanManPage", "data/man/pultino.de.1.in", "de",
                                                        [](const std::string& t) { return ManPageKeys(t, "TASTEN"); }},
                                           DocumentCase{"EnglishManPage", "data/man/pultino.1.in", "en",
                                                        [](const std::string& t) { return ManPageKeys(t, "KEYS"); }},
                                           DocumentCase{"Readme", "README.md", "en", &ReadmeKeys}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The reader of the documents finds a key missing or one too many.
TEST(DocumentedKeys, TheManPageReaderSeesEachTaggedKeyInItsPlace) {
    // .PP does not end the section, but "tape:" in the next line switches the place. The "\-"
    // argument yields "-". The .B under FILES is excluded because .SH FILES ends the KEYS section.
    const std::string page = ".SH KEYS\nThese keys act in the entry field:\n.TP\n.BR Ctrl+0 \" to \" Ctrl+4\ntext\n"
                             ".TP\n.B F6\ntext\n.PP\nThese keys act in the tape:\n.TP\n.BR Page\\ Up \", \" \\- \n"
                             "text\n.SH FILES\n.TP\n.B Pultino.txt\n";
    const PlacedKeys expected{{KeyPlace::EntryField, "Ctrl+0"},
                              {KeyPlace::EntryField, "Ctrl+4"},
                              {KeyPlace::EntryField, "F6"},
                              {KeyPlace::Tape, "Page Up"},
                              {KeyPlace::Tape, "-"}};
    EXPECT_EQ(ManPageKeys(page, "KEYS"), expected);
}

}  // namespace
