// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A timer whose ticks arrive as events on the user-interface thread.

#include "framework/base/classes.h"

struct TTimerImpl;

class TTimer : public TComponent {
public:
    // Starts enabled with an interval of 1000 ms; it runs once it has a handler.
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Milliseconds; 0 means the timer never ticks.
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    bool Running() const;

private:
    // (Re)starts the timer from the current settings; throws EOutOfResources when the
    // system has no timer to give.
    void UpdateTimer();
    void Tick();
    bool enabled_ = true;
    int interval_ = 1000;
    TNotifyEvent onTimer_;
    TTimerImpl* impl_;
};
