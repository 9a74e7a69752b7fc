// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry field of the real window (offscreen) written with any text: afterwards every
// '.' is a ',' and nothing else of the text has changed, no message appears, and the
// display holds the number of the final text when it converts (and keeps the last one
// when it does not).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calculator/form1.h"
#include "calculator/start.h"
#include "framework/forms.h"
#include "framework/startup.h"
#include "framework/base/desktop.h"
#include "fuzz/fuzz_support.h"
#include "runtime/number_text.h"

namespace {

TForm1* form = nullptr;
int messages = 0;

// Counts the message boxes instead of showing them.
class CountedMessageBoxes : public ScopedDesktop {
public:
    void ShowErrorBox(std::uintptr_t, const std::string&, const std::string&) override { ++messages; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The toolkit gets arguments of its own; the fuzzer's options are none of its business.
    static int argc = 1;
    static char name[] = "entry_point_fuzzer";
    static char* argv[] = {name, nullptr};
    if (!InitFramework(argc, argv, ProgramFrameworkSettings())) std::abort();
    // For the whole run: the fuzzer ends the process without unwinding.
    static CountedMessageBoxes messageBoxes;
    CreateProgramWindow();
    form = Form1;
    form->Show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Start from a known number, so a text that does not convert must leave exactly it.
    form->Edit1->SetText("7");
    FUZZ_CHECK(form->Digit1->Value() == 7, "the start number did not take");
    form->Edit1->SetText(text);

    std::string expected = text;
    for (char& c : expected)
        if (c == '.') c = ',';
    const std::string now = form->Edit1->Text();
    FUZZ_CHECK(now == expected, "'%s' became '%s'", text.c_str(), now.c_str());
    FUZZ_CHECK(messages == 0, "a message was shown for '%s'", text.c_str());

    double value = 7;
    if (expected.empty())
        value = 0;
    else
        TryTextToFloat(expected, value);
    const double shown = form->Digit1->Value();
    FUZZ_CHECK(std::memcmp(&shown, &value, sizeof value) == 0 || (shown == 0 && value == 0),
               "'%s' holds %.17g, expected %.17g", expected.c_str(), shown, value);
    FUZZ_CHECK(form->Digit1->DisplayOn(), "the display is not on the number");
    const std::string cells = Format("%" + form->Digit1->Formatstring(), value).substr(0, 8);
    FUZZ_CHECK(form->Digit1->VisibleText() == cells, "display '%s', expected '%s'", form->Digit1->VisibleText().c_str(),
               cells.c_str());
    return 0;
}
