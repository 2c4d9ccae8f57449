/*
 * Runs the current gtest test again in a child process of this same executable as uid and gid
 * 65534, through a shell command, and turns the child's captured output into an outcome.
 * runCurrentTestAsNobody builds and runs the command and reads the output. expectPassedAsNobody
 * maps that outcome onto this test's pass, skip or failure.
 */
#include "UnprivilegedRun.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <unistd.h>

namespace testSupport
{
ChildRun runCurrentTestAsNobody (int timeoutSeconds)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto name = std::string (test->test_suite_name()) + "." + test->name();
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile);

    // The output file is opened by this (root) shell, so nobody needs no
    // right to it; nobody only needs to reach the program and /tmp.
    juce::TemporaryFile output;
    // The sharding and output variables are removed so the child runs exactly the filtered test
    // and writes no report of its own. timeout -s KILL ends it after the given number of seconds.
    const auto command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE -u GTEST_OUTPUT"
                         " timeout -s KILL " + std::to_string (timeoutSeconds)
                         + " setpriv --reuid=65534 --regid=65534 --clear-groups "
                         + program.getFullPathName().quoted().toStdString()
                         + " --gtest_filter=" + name + " --gtest_brief=0 > "
                         + output.getFile().getFullPathName().quoted().toStdString() + " 2>&1";

    const int status = std::system (command.c_str());

    ChildRun run;
    run.output = output.getFile().loadFileAsString().toStdString();

    // A skip marker wins. OK counts only together with exit status 0. A RUN marker alone means the
    // test started and failed or was killed. No marker at all leaves notRun, as when setpriv could
    // not start the child.
    if (run.output.find ("[  SKIPPED ] " + name) != std::string::npos)
        run.outcome = ChildOutcome::skipped;
    else if (status == 0 && run.output.find ("[       OK ] " + name) != std::string::npos)
        run.outcome = ChildOutcome::passed;
    else if (run.output.find ("[ RUN      ] " + name) != std::string::npos)
        run.outcome = ChildOutcome::failed;

    return run;
}

void expectPassedAsNobody (int timeoutSeconds)
{
    const auto run = runCurrentTestAsNobody (timeoutSeconds);

    switch (run.outcome)
    {
        case ChildOutcome::passed:  return;
        // GTEST_SKIP and FAIL return from this function, so no case falls through into the next.
        case ChildOutcome::skipped: GTEST_SKIP() << "skipped as user nobody:\n" << run.output;
        case ChildOutcome::failed:  FAIL() << "failed as user nobody:\n" << run.output;
        case ChildOutcome::notRun:  GTEST_SKIP() << "could not run as user nobody (setpriv):\n" << run.output;
    }
}
} // namespace testSupport
