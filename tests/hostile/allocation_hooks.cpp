// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/hostile/allocation_hooks.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Request size from which Allocate refuses. The FailLargeAllocations constructor sets it, and its
// destructor sets it back to 0, so requests then pass again.
std::atomic<std::size_t> failFrom{0};  // 0: disarmed
std::atomic<int> refused{0};
std::atomic<std::size_t> allocated{0};

// With failFrom at 1,500,000, a request for 1,500,000 bytes or more returns null and counts in
// refused. A smaller request adds its size to allocated before malloc serves it.
void* Allocate(std::size_t size) {
    const std::size_t limit = failFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit) {
        refused.fetch_add(1, std::memory_order_relaxed);
        return nullptr;
    }
    allocated.fetch_add(size, std::memory_order_relaxed);
    // A zero-byte request gets one byte, so malloc(0) cannot return a null that would read as a
    // refusal.
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

std::size_t AllocatedBytes() { return allocated; }

FailLargeAllocations::FailLargeAllocations(std::size_t bytes) {
    refused = 0;
    failFrom = bytes;
}
FailLargeAllocations::~FailLargeAllocations() { failFrom = 0; }
int FailLargeAllocations::Refused() { return refused; }

// The throwing forms turn a refusal into std::bad_alloc, while the nothrow forms below hand the
// null back.
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Every form frees with std::free, matching the std::malloc in Allocate, and the sized forms
// ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
