// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/base/strings.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "framework/base/careful_save.h"
#include "runtime/exceptions.h"

// The reserve happens before the append, so push_back cannot reallocate or throw once the
// characters are in. Capacity goes 0, 64, 128, 256, and so on.
int TStrings::Add(std::string_view line) {
    try {
        // Room for the offset first (growing geometrically), so that once the characters
        // are in, recording their end cannot fail.
        if (ends_.size() == ends_.capacity()) ends_.reserve(std::max<std::size_t>(64, ends_.capacity() * 2));
        chars_.append(line);
        ends_.push_back(chars_.size());
    } catch (const std::bad_alloc&) {
        // Cuts chars_ back to the end of the last recorded line, so a partial append leaves no
        // characters that belong to no line.
        chars_.resize(ends_.empty() ? 0 : ends_.back());
        throw EListInsertError();
    } catch (const std::length_error&) {
        chars_.resize(ends_.empty() ? 0 : ends_.back());
        throw EListInsertError();
    }
    Changed();
    return Count() - 1;
}

void TStrings::Clear() {
    chars_.clear();
    // clear alone keeps the capacity; shrink_to_fit asks for the memory back.
    chars_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
    Changed();
}

std::string_view TStrings::View(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError::IndexOutOfBounds(index);
    // A line starts at the end of the line before it. Example: for "ab" and "c", chars_ is "abc"
    // and ends_ is {2, 3}, so View(1) gives begin 2 and length 1, which is "c".
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    // The view points into chars_, so a later Add or Clear can leave it dangling.
    return std::string_view(chars_).substr(begin, ends_[index] - begin);
}

std::string TStrings::Strings(int index) const { return std::string(View(index)); }

void TStrings::SaveToFile(const std::string& fileName) const { SaveLinesCarefully(*this, fileName); }
