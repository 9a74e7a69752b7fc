#pragma once
// Runs the tests of a test program. On a continuous-integration machine (CI=true in the
// environment) a test that skips fails the run: such a machine is set up with root and
// the test locales, so a skip there means coverage lost without anybody seeing it.
// Elsewhere a skip stays a skip (a developer without the locales, or not root).

// RUN_ALL_TESTS, with that rule; the program's exit status.
int RunAllTests();
