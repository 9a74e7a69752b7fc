#pragma once
// A list of text lines in compact storage: one character buffer and the end offset of
// each line, so a line costs little more than its own characters.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TStrings {
public:
    // Appends a line and returns its index; throws EListInsertError when it cannot.
    int Add(std::string_view line);
    void Clear();
    int Count() const { return static_cast<int>(ends_.size()); }
    // Line `index`; throws the list-index error for an index outside the list.
    std::string Strings(int index) const;
    std::string_view View(int index) const;

    // Writes every line followed by CR LF. The file is replaced only once all of it is
    // written: a failure leaves the earlier file as it was. Throws EFCreateError when
    // the file cannot be created, EWriteError when writing fails.
    void SaveToFile(const std::string& fileName) const;

    // Told after each Add and Clear (the list box repaints).
    std::function<void()> OnChange;

private:
    std::string chars_;
    std::vector<std::size_t> ends_;
};
