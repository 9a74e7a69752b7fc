// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/timer.h"

#include <QTimer>

#include "framework/application.h"
#include "runtime/exceptions.h"

struct TTimerImpl {
    QTimer timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), impl_(new TTimerImpl) {
    // A precise timer: the clock should not skip a second now and then.
    impl_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer() { delete impl_; }

void TTimer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    UpdateTimer();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    UpdateTimer();
}

bool TTimer::Running() const { return impl_->timer.isActive(); }

void TTimer::UpdateTimer() {
    impl_->timer.stop();
    // An interval of 0 never ticks (Qt would fire on every pass of the event loop).
    if (interval_ <= 0 || !enabled_ || !onTimer_) return;
    impl_->timer.start(interval_);
    if (!impl_->timer.isActive()) throw EOutOfResources();
}

void TTimer::Tick() {
    if (onTimer_) Application->Dispatch([this] { onTimer_(this); });
}
