/*
 * Runs a case as an unprivileged user and collects its failure text. Where the process is root,
 * the case runs in a forked child that drops to that user and writes its text into a pipe. The
 * parent reads the pipe until end of file or the deadline, then reaps the child and adds a line
 * when the child was late or ended by a signal. Where the process is not root, the case runs in
 * this process.
 */
#include "AsNormalUser.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testSupport
{
namespace
{
// Loops because a pipe write may take only part of the text. A write interrupted by a signal is
// retried; any other failure gives up quietly, since the child has no other channel to report on.
void writeAll (int fd, const std::string& text)
{
    for (size_t done = 0; done < text.size();)
    {
        const auto n = ::write (fd, text.data() + done, text.size() - done);
        if (n <= 0 && errno != EINTR)
            return;
        if (n > 0)
            done += (size_t) n;
    }
}
} // namespace

// Groups are set first and the user last, because once the user id is no longer root the process
// may not change its groups.
bool becomeUser (uid_t user, gid_t group)
{
    return ::setgroups (0, nullptr) == 0 && ::setresgid (group, group, group) == 0
           && ::setresuid (user, user, user) == 0;
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

std::string runAsNormalUser (const std::function<std::string()>& body, int deadlineMs)
{
    if (! runningAsRoot())
        return body();

    int channel[2];
    if (::pipe (channel) != 0)
        return "no pipe to the child";

    const auto child = ::fork();
    if (child < 0)
        return "no child process";

    // The child's _Exit ends it without running the exit handlers and static destructors it copied
    // from the parent.
    if (child == 0)
    {
        ::close (channel[0]);
        if (! becomeUser (nobodyUser, nobodyGroup))
        {
            writeAll (channel[1], "could not become a normal user\n");
            std::_Exit (1);
        }
        writeAll (channel[1], body());
        std::_Exit (0);
    }

    ::close (channel[1]);
    std::string report;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (deadlineMs);
    bool late = false;

    for (;;)
    {
        // Each pass polls only for the time left, so the loop ends at the deadline even when the
        // child never writes or closes the pipe.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
        {
            late = true;
            break;
        }

        pollfd waiting { channel[0], POLLIN, 0 };
        if (::poll (&waiting, 1, (int) left) <= 0)
            continue;

        char buffer[4096];
        const auto n = ::read (channel[0], buffer, sizeof (buffer));
        // A read of zero means every write end is closed; that holds once the child exits, because
        // the parent closed its own copy before the loop.
        if (n > 0)
            report.append (buffer, (size_t) n);
        else if (n == 0 || errno != EINTR)
            break; // the child is done
    }

    ::close (channel[0]);
    // A late child is killed first, since the waitpid below would otherwise block on it.
    if (late)
        ::kill (child, SIGKILL);

    int status = 0;
    ::waitpid (child, &status, 0);

    // With deadlineMs 10000, a late case returns what it wrote so far followed by "the case did
    // not finish within 10000 ms".
    if (late)
        return report + "the case did not finish within " + std::to_string (deadlineMs) + " ms\n";
    if (! WIFEXITED (status))
        return report + "the case ended by signal " + std::to_string (WTERMSIG (status)) + "\n";
    return report;
}

juce::File makeFolderEveryoneReaches (const juce::String& name)
{
    // mkdtemp replaces the six X's in place and creates the folder with mode 0700; the chmod to
    // 0755 lets the other user enter it.
    std::string pattern = "/tmp/pelmoro-" + name.toStdString() + "-XXXXXX";
    if (::mkdtemp (pattern.data()) == nullptr)
        return {};
    ::chmod (pattern.c_str(), 0755);
    return juce::File (pattern);
}

bool giveToNormalUser (const juce::File& file)
{
    if (! runningAsRoot())
        return true;
    // lchown changes a symbolic link itself, not what it points to.
    return ::lchown (file.getFullPathName().toRawUTF8(), nobodyUser, nobodyGroup) == 0;
}
} // namespace testSupport
