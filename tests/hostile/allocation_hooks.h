// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The test executable replaces the global operator new to watch and to refuse memory:
// it counts the bytes requested, and makes large requests fail on purpose. Nothing else
// of the allocator changes.

#include <cstddef>

// Every byte requested through operator new so far.
std::size_t AllocatedBytes();

// While it lives, every request of at least `bytes` throws std::bad_alloc as if the
// memory were exhausted.
class FailLargeAllocations {
public:
    explicit FailLargeAllocations(std::size_t bytes);
    ~FailLargeAllocations();
    FailLargeAllocations(const FailLargeAllocations&) = delete;
    FailLargeAllocations& operator=(const FailLargeAllocations&) = delete;

    // How many requests were refused while armed.
    static int Refused();
};
