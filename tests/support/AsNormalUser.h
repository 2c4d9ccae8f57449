#pragma once

// Running a permission case as a normal user. Root reads and writes past
// mode bits, so where the test process is root the case runs in a forked
// child that has become "nobody"; otherwise it runs here, as the user the
// tests run as. The case reports what went wrong as text (empty when
// nothing did), since a child's gtest assertions would not reach the parent.
//
//     const auto failures = testSupport::runAsNormalUser ([&] {
//         testSupport::Failures failures;
//         failures.expect (! file.hasWriteAccess(), "the file cannot be written");
//         return failures.text;
//     });
//     EXPECT_EQ (failures, "");

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <sys/types.h>

namespace testSupport
{
// The unprivileged user ("nobody") tests give files to and run as.
inline constexpr uid_t nobodyUser = 65534;
inline constexpr gid_t nobodyGroup = 65534;

// In a child process: drops every group and becomes the user and group for
// good. False when the process may not (it is not root).
bool becomeUser (uid_t user, gid_t group);

struct Failures
{
    std::string text;

    void expect (bool condition, const std::string& what)
    {
        if (! condition)
            text += "expected: " + what + "\n";
    }
};

// Whether the test process is root, so that runAsNormalUser forks.
bool runningAsRoot();

// Runs the case as a normal user and returns its failures. A child that
// does not finish within the deadline is killed, and that is a failure too.
std::string runAsNormalUser (const std::function<std::string()>& body, int deadlineMs = 10000);

// A fresh folder that every user can reach (under /tmp, mode 0755), for the
// files of a case run as a normal user.
juce::File makeFolderEveryoneReaches (const juce::String& name);

// Makes the normal user of runAsNormalUser the owner (as root; otherwise the
// user already is). False when that failed.
bool giveToNormalUser (const juce::File& file);
} // namespace testSupport
