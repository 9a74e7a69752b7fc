// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A list of text lines in compact storage: one character buffer and the end offset of
// each line, so a line costs little more than its own characters.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = default;
    TStrings& operator=(const TStrings&) = default;
    virtual ~TStrings() = default;

    // Appends a line and returns its index; throws EListInsertError when it cannot.
    int Add(std::string_view line);
    void Clear();
    int Count() const { return static_cast<int>(ends_.size()); }
    // Line `index`; throws the list-index error for an index outside the list.
    std::string Strings(int index) const;
    std::string_view View(int index) const;

    // Writes every line followed by CR LF with the careful save of careful_save.h.
    void SaveToFile(const std::string& fileName) const;

protected:
    // Told after each Add and Clear. A list that others show (the list box's) derives
    // from this one to be told; nobody outside can take that away from it.
    virtual void Changed() {}

private:
    std::string chars_;
    std::vector<std::size_t> ends_;
};
