// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "digit/digit.h"

#include <algorithm>

#include "framework/base/clock.h"
#include "runtime/number_text.h"

TDigit::TDigit(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetHeight(CellHeight);
    SetWidth(CellWidth * digits_);
    // The timer is created enabled, so it runs from here on; the switch to clock mode
    // restarts it with Interval.
    clockTimer_ = new TTimer(this);
    clockTimer_->SetOnTimer([this](TObject* sender) { ClockTick(sender); });
    clockTimer_->SetName("TimerFuerDigit");
    for (int i = 0; i < ImageCount; ++i) {
        DigitImages[i] = std::make_unique<TBitmap>();
        DigitImages[i]->LoadFromResourceID(pultino_embedded::kFirstDigitCellId + i);
    }
    shownText_.fill(' ');
}

TDigit::~TDigit() {
    delete clockTimer_;
    clockTimer_ = nullptr;
    for (auto& image : DigitImages) image.reset();
}

int TDigit::ImageIndexOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
        case ',':
        case '.': return 11;
        case '-': return 12;
        case ':': return 13;
        default: return 10;
    }
}

void TDigit::ShowText(const std::string& text) {
    const int n = static_cast<int>(std::min(text.size(), shownText_.size()));
    int first = -1, last = -1;
    for (int k = 0; k < n; ++k) {
        if (shownText_[k] == text[k]) continue;
        shownText_[k] = text[k];
        if (k < digits_) {
            if (first < 0) first = k;
            last = k;
        }
    }
    // Only the cells that changed are drawn again: usually one or two of the eight.
    if (first >= 0) {
        Repaint(CellWidth * first, 0, CellWidth * (last - first + 1), CellHeight);
        AccessibleTextChanged();
    }
}

std::string TDigit::AccessibleText() const {
    const std::string shown = VisibleText();
    const size_t start = shown.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : shown.substr(start);
}

std::string TDigit::NumberText() const { return Format("%" + formatstring_, value_); }

void TDigit::SetValue(double v) {
    value_ = v;
    if (!displayOn_) return;
    ShowText(NumberText());
}

void TDigit::SetDigits(int n) {
    if (n < 1 || n > MaxDigits || n == digits_) return;
    digits_ = n;
    SetWidth(CellWidth * n);
    SetHeight(CellHeight);
    Repaint();
    AccessibleTextChanged();
}

void TDigit::SetDisplayOn(bool on) {
    if (on == displayOn_) return;
    displayOn_ = on;
    if (on) {
        clockTimer_->SetEnabled(false);
        const std::string text = NumberText();
        std::copy_n(text.begin(), std::min(text.size(), shownText_.size()), shownText_.begin());
    } else {
        // The constructor gave the timer this handler and name already; the switch to
        // clock mode sets both once more on purpose, so that the clock ticks into this
        // display under this name whatever was done to the timer in between. Keep it.
        clockTimer_->SetOnTimer([this](TObject* sender) { ClockTick(sender); });
        clockTimer_->SetName("TimerFuerDigit");
        clockTimer_->SetEnabled(false);
        clockTimer_->SetInterval(interval_);
        clockTimer_->SetEnabled(true);
    }
    Repaint();
    AccessibleTextChanged();
}

void TDigit::ClockTick(TObject*) {
    interval_ = 1000;
    clockTimer_->SetInterval(1000);
    ShowText(TimeToStr(Clock().TimeOfDayNow()));
}

void TDigit::Paint() {
    if (Height() != CellHeight) SetHeight(CellHeight);
    if (Width() != CellWidth * digits_) SetWidth(CellWidth * digits_);
    for (int k = 0; k < digits_; ++k) Canvas()->Draw(CellWidth * k, 0, DigitImages[ImageIndexOf(shownText_[k])].get());
}
