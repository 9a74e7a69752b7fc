// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// TDigit: a row of large seven-segment character cells that shows a number or the
// time of day. It knows nothing of the calculator.

#include <array>
#include <memory>
#include <string>

#include "framework/graphics.h"
#include "framework/timer.h"
#include "resources/embedded_resources.h"
#include "runtime/time_text.h"

class TDigit : public TGraphicControl {
public:
    static constexpr int CellWidth = 63;
    static constexpr int CellHeight = 126;
    static constexpr int MaxDigits = 10;
    // One image for each cell of the embedded image set.
    static constexpr int ImageCount = static_cast<int>(pultino_embedded::kDigitCellCount);

    explicit TDigit(TComponent* AOwner);
    ~TDigit() override;

    // The number format without its "%": "8.2F" is 8 characters wide with 2 decimals.
    // Writing it only stores it; it applies from the next number shown.
    const std::string& Formatstring() const { return formatstring_; }
    void SetFormatstring(const std::string& format) { formatstring_ = format; }

    // Stored in both modes; shown at once in number mode.
    double Value() const { return value_; }
    void SetValue(double v);

    // Number of cells, 1 to 10; other values are ignored.
    int Digits() const { return digits_; }
    void SetDigits(int n);

    // true: number mode; false: clock mode.
    bool DisplayOn() const { return displayOn_; }
    void SetDisplayOn(bool on);

    // Wait before the first tick after a switch to clock mode, in milliseconds.
    int Interval() const { return interval_; }
    void SetInterval(int ms) { interval_ = ms; }

    // The ten characters the cells are drawn from (the first Digits of them show).
    std::string ShownText() const { return std::string(shownText_.data(), shownText_.size()); }
    // The characters on show, blanks included.
    std::string VisibleText() const { return ShownText().substr(0, static_cast<size_t>(digits_)); }
    // What a screen reader reads: the characters on show without the blanks that
    // right-align them ("12,00", not "   12,00"); in clock mode the time.
    std::string AccessibleText() const override;

    const TTimer* ClockTimer() const { return clockTimer_; }

    // The image a character is drawn with: digits 0-9, 10 blank, 11 point, 12 minus,
    // 13 colon.
    static int ImageIndexOf(char c);

protected:
    void Paint() override;

private:
    void ClockTick(TObject* Sender);
    // Overwrites the buffer from its start for the text's own length (at most ten),
    // then redraws the cells on show whose character changed.
    void ShowText(const std::string& text);
    std::string NumberText() const;

    std::array<std::unique_ptr<TBitmap>, ImageCount> DigitImages;
    double value_ = 0;
    int interval_ = 1000;
    int digits_ = 8;
    bool displayOn_ = true;
    std::array<char, MaxDigits> shownText_;
    std::string formatstring_ = "10.2F";
    TTimer* clockTimer_ = nullptr;
};
