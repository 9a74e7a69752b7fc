// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/skips_fail_in_ci.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Only the exact value "true" counts: an unset CI, an empty one, "1" or "TRUE" all mean the tests
// are not on a CI machine.
bool OnCiMachine() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

namespace {

class SkippedTests : public ::testing::EmptyTestEventListener {
public:
    // Records each skipped test as "Suite.Name" once it has ended, so the names can be reported
    // after the whole run.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (test.result()->Skipped()) names.push_back(std::string(test.test_suite_name()) + "." + test.name());
    }
    std::vector<std::string> names;
};

}  // namespace

int RunAllTests() {
    // The raw pointer is kept after handing it over so the names can still be read once
    // RUN_ALL_TESTS returns.
    auto* skipped = new SkippedTests;  // the listener list owns it
    ::testing::UnitTest::GetInstance()->listeners().Append(skipped);
    const int rc = RUN_ALL_TESTS();
    // Off a CI machine, or with no skip, the status of the run is returned as it is; on a CI
    // machine any skip makes it 1, even when the run itself returned 0.
    if (!OnCiMachine() || skipped->names.empty()) return rc;
    for (const std::string& name : skipped->names)
        std::fprintf(stderr, "FAILED: %s skipped, and on a CI machine (CI=true) no test may skip\n", name.c_str());
    return 1;
}
