#pragma once

// Permission cases as a normal user when the tests run as root: root writes
// past a folder's mode bits, so such a test runs itself again in a child
// process as user nobody (65534, through setpriv), under a deadline, and
// takes over the child's outcome.
//
//     if (testSupport::runningAsRoot())
//         return testSupport::expectPassedAsNobody();   // the child runs the body below
//     ... the test as a normal user
//
// The child runs only the current test, with gtest's sharding turned off.

#include "AsNormalUser.h"

#include <string>

namespace testSupport
{
enum class ChildOutcome { passed, failed, skipped, notRun };

struct ChildRun
{
    ChildOutcome outcome = ChildOutcome::notRun;
    std::string output; // the child's standard output and error
};

// Runs the current test in this test program again as user nobody; the
// child is killed when it has not ended within the time.
ChildRun runCurrentTestAsNobody (int timeoutSeconds = 60);

// runCurrentTestAsNobody, reported as this test's outcome: a failure with
// the child's output, or a skip with its reason.
void expectPassedAsNobody (int timeoutSeconds = 60);
} // namespace testSupport
