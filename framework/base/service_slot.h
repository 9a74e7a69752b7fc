// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one service of a kind in use (the file system, the clock, the desktop), and a
// replacement of it for as long as the replacement lives. Each kind declares its slot's
// Instance() in its own header and defines it beside its default service.

#include <cstdio>
#include <cstdlib>

template <class Service>
class ServiceSlot {
public:
    static ServiceSlot& Instance();

    explicit ServiceSlot(Service& initial) : current_(&initial) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    Service& Current() const { return *current_; }
    // Makes `service` the one in use and returns the one in use until now.
    Service& Use(Service& service) {
        Service& previous = *current_;
        current_ = &service;
        return previous;
    }

private:
    Service* current_;
};

// On construction the replacement becomes the service in use; Previous() is the one it
// replaced, to which every member the replacement does not change passes its call on.
// Replacements end in the reverse order of their start.
template <class Service>
class ScopedService : public Service {
public:
    ScopedService() : previous_(&ServiceSlot<Service>::Instance().Use(*this)) {}
    ~ScopedService() override { Restore(); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    // Ends the replacement before the object's end (once; the destructor then does
    // nothing more).
    void Restore() {
        if (!active_) return;
        ServiceSlot<Service>& slot = ServiceSlot<Service>::Instance();
        if (&slot.Current() != this) {
            // A replacement started later is still in use: ending this one now would
            // leave that one's predecessor wrong.
            std::fputs("a service was replaced out of order\n", stderr);
            std::abort();
        }
        active_ = false;
        slot.Use(*previous_);
    }

protected:
    Service& Previous() const { return *previous_; }

private:
    Service* previous_;
    bool active_ = true;
};
