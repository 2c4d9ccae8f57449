/*
 * Provides a small tmpfs under HOME that can be filled down to a chosen free space, and runs a
 * step as another user in a forked child. TinyDisk records why it could not mount instead of
 * failing, and its destructor detaches any mount before deleting the folder. runAsUser sees only
 * the child's exit status, which it polls until a time limit.
 */
#include "FileSystemSupport.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testSupport
{
TinyDisk::TinyDisk (const juce::String& folderName, const char* size)
{
    mountPoint = juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {})).getChildFile (folderName);
    mountPoint.deleteRecursively();
    mountPoint.createDirectory();

    // The folder is created even when no mount is attempted; the destructor removes it either way.
    if (::geteuid() != 0)
    {
        problem = "mounting a small tmpfs needs root";
        return;
    }

    const auto options = std::string ("size=") + size + ",mode=0755";
    if (::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0, options.c_str()) != 0)
    {
        problem = "tmpfs could not be mounted here: " + juce::String (std::strerror (errno));
        return;
    }

    mounted = true;
}

TinyDisk::~TinyDisk()
{
    if (mounted)
        ::umount2 (mountPoint.getFullPathName().toRawUTF8(), MNT_DETACH);
    mountPoint.deleteRecursively();
}

juce::int64 TinyDisk::freeBytes() const
{
    struct statvfs info {};
    if (::statvfs (mountPoint.getFullPathName().toRawUTF8(), &info) != 0)
        return 0;
    // f_bavail counts the blocks free to an unprivileged writer, in units of f_frsize.
    return (juce::int64) info.f_bavail * (juce::int64) info.f_frsize;
}

juce::File TinyDisk::fillLeaving (juce::int64 bytesLeft) const
{
    const auto filler = mountPoint.getChildFile ("other-program.bin");
    juce::FileOutputStream out (filler);
    const std::string block (4096, 'f');

    while (out.openedOk() && freeBytes() > bytesLeft)
    {
        // Writes at most the room above bytesLeft: with 1904 bytes of room, 1904 bytes are
        // written, not a full 4096-byte block. The flush lets the next freeBytes see the bytes
        // written.
        const auto room = freeBytes() - bytesLeft;
        if (! out.write (block.data(), (size_t) juce::jmin ((juce::int64) block.size(), room)))
            break;
        out.flush();
    }

    return filler;
}

bool runAsUser (uid_t user, gid_t group, const std::function<bool()>& step, int timeoutMs)
{
    const auto child = ::fork();
    if (child < 0)
        return false;

    if (child == 0)
    {
        // The child exits with 2 when it could not switch user and 1 when the step returned false;
        // the parent treats both as false.
        if (! becomeUser (user, group))
            ::_exit (2);
        ::_exit (step() ? 0 : 1);
    }

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    int status = 0;

    for (;;)
    {
        // WNOHANG lets the loop check the deadline every 2 ms instead of blocking on the child.
        const auto ended = ::waitpid (child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED (status) && WEXITSTATUS (status) == 0;

        // A waitpid error or a passed deadline kills the child and reaps it, so no zombie is left.
        if (ended < 0 || juce::Time::getMillisecondCounter() > deadline)
        {
            ::kill (child, SIGKILL);
            ::waitpid (child, &status, 0);
            return false;
        }

        ::usleep (2000);
    }
}
} // namespace testSupport
