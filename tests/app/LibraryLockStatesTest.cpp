#include "app/LibraryLock.h"
#include "AsNormalUser.h"
#include "LockAsOnNfs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Whatever a library folder holds (the leftovers of older programs, of a
// start with sudo, of a user's tidying), a second program on it is refused
// whenever the first could lock it at all; where no lock can be taken, each
// says so and goes on. Each lock lives in a process of its own, as two
// programs do, and runs as a normal user: as root every permission would be
// granted. On an NFS home, where a folder cannot be locked, the lock file
// in it keeps a second program out the same way.

namespace
{
constexpr uid_t normalUser = testSupport::nobodyUser;
constexpr gid_t normalGroup = testSupport::nobodyGroup;

// The exit codes of a lock's process: a state, or that it could not start.
constexpr int couldNotDropRoot = 100;

// In a forked child: becomes the normal user (when root).
void becomeNormalUserInChild()
{
    if (testSupport::runningAsRoot() && ! testSupport::becomeUser (normalUser, normalGroup))
        ::_exit (couldNotDropRoot);
}

// A program holding the library from a process of its own until released.
class FirstProgram
{
public:
    FirstProgram (const juce::File& dataFolder, LibraryLock::LockCall lockCall)
    {
        int ready[2], release[2];
        if (::pipe (ready) != 0 || ::pipe (release) != 0)
            return;

        pid = ::fork();
        if (pid == 0)
        {
            ::close (ready[0]);
            ::close (release[1]);
            becomeNormalUserInChild();
            const LibraryLock lock (dataFolder, lockCall);
            const auto state = (char) lock.getState();
            (void) ::write (ready[1], &state, 1);
            char ignored;
            (void) ::read (release[0], &ignored, 1); // until the parent closes its end
            ::_exit (0);
        }

        ::close (ready[1]);
        ::close (release[0]);
        releaseFd = release[1];

        const testSupport::Deadline deadline (10000, "the first program taking its lock");
        char state = 0;
        if (::read (ready[0], &state, 1) == 1)
            started = (LibraryLock::State) state;
        ::close (ready[0]);
    }

    ~FirstProgram()
    {
        if (releaseFd >= 0)
            ::close (releaseFd);
        if (pid > 0)
        {
            const testSupport::Deadline deadline (10000, "the first program ending");
            int status = 0;
            ::waitpid (pid, &status, 0);
        }
    }

    // Empty when the process ended before it took any lock.
    std::optional<LibraryLock::State> started;

private:
    pid_t pid = -1;
    int releaseFd = -1;
};

struct SecondProgram
{
    std::optional<LibraryLock::State> state;
    juce::String message;
    bool couldNotStart = false;
};

SecondProgram startSecondProgram (const juce::File& dataFolder, LibraryLock::LockCall lockCall)
{
    int messagePipe[2];
    SecondProgram second;
    if (::pipe (messagePipe) != 0)
        return second;

    const auto pid = ::fork();
    if (pid == 0)
    {
        ::close (messagePipe[0]);
        becomeNormalUserInChild();
        const auto state = [&] {
            const LibraryLock lock (dataFolder, lockCall);
            const auto* text = lock.getNotProtectedMessage().toRawUTF8();
            (void) ::write (messagePipe[1], text, std::strlen (text));
            return lock.getState();
        }();
        ::_exit ((int) state);
    }

    ::close (messagePipe[1]);
    const testSupport::Deadline deadline (10000, "the second program taking its lock");

    juce::MemoryOutputStream received;
    char buffer[512];
    for (ssize_t count; (count = ::read (messagePipe[0], buffer, sizeof (buffer))) > 0;)
        received.write (buffer, (size_t) count);
    ::close (messagePipe[0]);

    int status = 0;
    ::waitpid (pid, &status, 0);
    if (WIFEXITED (status) && WEXITSTATUS (status) == couldNotDropRoot)
        second.couldNotStart = true;
    else if (WIFEXITED (status))
        second.state = (LibraryLock::State) WEXITSTATUS (status);
    second.message = received.toUTF8();
    return second;
}

// What the library folder holds, the file system's lock call, and whether
// a lock can be taken at all.
struct FolderState
{
    const char* name;
    void (*make) (const juce::File& dataFolder);
    LibraryLock::LockCall lockCall;
    bool lockable;
    bool leavesLockFile; // else nothing at the folder changes
    std::vector<const char*> reasons; // what an unprotected program says about why
    bool needsRoot = false; // to give a file to root
};

void PrintTo (const FolderState& state, std::ostream* out)
{
    *out << state.name;
}

std::string path (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// The library folder belongs to the user who runs the program.
void makeOwnFolder (const juce::File& dataFolder, mode_t mode)
{
    ASSERT_TRUE (dataFolder.createDirectory());
    ASSERT_EQ (::chmod (path (dataFolder).c_str(), mode), 0);
    if (testSupport::runningAsRoot())
        ASSERT_EQ (::chown (path (dataFolder).c_str(), normalUser, normalGroup), 0);
}

juce::File lockFile (const juce::File& dataFolder)
{
    return dataFolder.getChildFile (LibraryLock::lockFileName);
}

void makeFreshFolder (const juce::File& folder)
{
    makeOwnFolder (folder, 0755);
}

void makeLockFileAFolder (const juce::File& folder)
{
    makeOwnFolder (folder, 0755);
    ASSERT_TRUE (lockFile (folder).createDirectory());
}

void makeLockFileADanglingLink (const juce::File& folder)
{
    makeOwnFolder (folder, 0755);
    ASSERT_EQ (::symlink (path (folder.getSiblingFile ("elsewhere.lock")).c_str(), path (lockFile (folder)).c_str()), 0);
}

void makeLockFileOfMode000 (const juce::File& folder)
{
    makeOwnFolder (folder, 0755);
    ASSERT_TRUE (lockFile (folder).create());
    ASSERT_EQ (::chmod (path (lockFile (folder)).c_str(), 0000), 0);
    if (testSupport::runningAsRoot())
        ASSERT_EQ (::chown (path (lockFile (folder)).c_str(), normalUser, normalGroup), 0);
}

constexpr auto localLock = LibraryLock::LockCall (::flock);
constexpr auto nfsLock = &testSupport::lockAsOnNfs;

const char* const nfsRefusesTheFolder = "The system refuses the lock: Bad file descriptor.\nThe lock file ";

const FolderState folderStates[] {
    { "fresh", makeFreshFolder, localLock, true, false, {} },
    { "lockFileIsAFolder", makeLockFileAFolder, localLock, true, false, {} },
    { "lockFileIsADanglingLink", makeLockFileADanglingLink, localLock, true, false, {} },
    { "lockFileOfMode000", makeLockFileOfMode000, localLock, true, false, {} },
    { "lockFileLeftByRootWithMode0644",
      [] (const juce::File& folder) {
          makeOwnFolder (folder, 0755);
          ASSERT_TRUE (lockFile (folder).create());
          ASSERT_EQ (::chown (path (lockFile (folder)).c_str(), 0, 0), 0);
          ASSERT_EQ (::chmod (path (lockFile (folder)).c_str(), 0644), 0);
      },
      localLock, true, false, {}, true },
    { "folderLeftByRootWithMode0755",
      [] (const juce::File& folder) {
          ASSERT_TRUE (folder.createDirectory());
          ASSERT_EQ (::chown (path (folder).c_str(), 0, 0), 0);
          ASSERT_EQ (::chmod (path (folder).c_str(), 0755), 0);
      },
      localLock, true, false, {}, true },
    { "folderThatCannotBeListed", [] (const juce::File& folder) { makeOwnFolder (folder, 0300); },
      localLock, false, false, { "The folder cannot be opened: Permission denied." } },
    { "folderIsAFile", [] (const juce::File& folder) { ASSERT_TRUE (folder.create()); },
      localLock, false, false, { "The folder cannot be opened: Not a directory." } },
    { "folderIsADanglingLink",
      [] (const juce::File& folder) {
          ASSERT_EQ (::symlink (path (folder.getSiblingFile ("gone")).c_str(), path (folder).c_str()), 0);
      },
      localLock, false, false, { "The folder cannot be opened: No such file or directory." } },

    // On NFS the folder lock fails; the lock file is made and locked, or
    // where it cannot be opened, both reasons are given.
    { "nfsFresh", makeFreshFolder, nfsLock, true, true, {} },
    { "nfsLockFileIsAFolder", makeLockFileAFolder, nfsLock, false, false,
      { nfsRefusesTheFolder, "Pelmoro.lock cannot be opened: Is a directory." } },
    { "nfsLockFileIsADanglingLink", makeLockFileADanglingLink, nfsLock, false, false,
      { nfsRefusesTheFolder, "Pelmoro.lock cannot be opened: Too many levels of symbolic links." } },
    { "nfsLockFileOfMode000", makeLockFileOfMode000, nfsLock, false, false,
      { nfsRefusesTheFolder, "Pelmoro.lock cannot be opened: Permission denied." } },
};

// What lies at a path, without following a link.
struct Entry
{
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
};

Entry entryAt (const juce::File& file)
{
    struct stat info {};
    if (::lstat (path (file).c_str(), &info) != 0)
        return {};
    return { true, info.st_mode, info.st_uid };
}

bool operator== (const Entry& a, const Entry& b)
{
    return a.exists == b.exists && a.mode == b.mode && a.owner == b.owner;
}

class LibraryLockStates : public ::testing::TestWithParam<FolderState>
{
protected:
    void SetUp() override
    {
        base = testSupport::makeFolderEveryoneReaches ("lock");
        ASSERT_TRUE (base.isDirectory());
        dataFolder = base.getChildFile ("Pelmoro");
    }

    void TearDown() override
    {
        ::chmod (path (dataFolder).c_str(), 0755);
        base.deleteRecursively();
    }

    juce::File base, dataFolder;
};
} // namespace

TEST_P (LibraryLockStates, ASecondProgramIsRefusedWheneverTheFirstCouldLock)
{
    const auto& state = GetParam();
    if (state.needsRoot && ! testSupport::runningAsRoot())
        GTEST_SKIP() << "giving a file to root needs root";

    state.make (dataFolder);
    const auto lockEntry = entryAt (lockFile (dataFolder));
    const auto folderEntry = entryAt (dataFolder);

    {
        FirstProgram first (dataFolder, state.lockCall);
        if (! first.started.has_value())
            GTEST_SKIP() << "a process could not become the normal user " << normalUser;

        const auto second = startSecondProgram (dataFolder, state.lockCall);
        if (second.couldNotStart)
            GTEST_SKIP() << "a process could not become the normal user " << normalUser;
        ASSERT_TRUE (second.state.has_value());

        if (state.lockable)
        {
            EXPECT_EQ (*first.started, LibraryLock::State::heldHere);
            EXPECT_EQ (*second.state, LibraryLock::State::heldElsewhere);
            EXPECT_TRUE (second.message.isEmpty()) << second.message;
        }
        else
        {
            EXPECT_EQ (*first.started, LibraryLock::State::notTaken);
            EXPECT_EQ (*second.state, LibraryLock::State::notTaken);
            EXPECT_TRUE (second.message.contains ("not protected against a second Pelmoro")) << second.message;
            EXPECT_TRUE (second.message.contains (dataFolder.getFullPathName())) << second.message;
            for (const auto* reason : state.reasons)
                EXPECT_TRUE (second.message.contains (reason)) << second.message;
        }
    }

    // Once the first has ended, the library is free again.
    const auto third = startSecondProgram (dataFolder, state.lockCall);
    ASSERT_TRUE (third.state.has_value());
    EXPECT_EQ (*third.state, state.lockable ? LibraryLock::State::heldHere : LibraryLock::State::notTaken);

    // Nothing at the folder changes but a lock file where one is needed, and
    // nothing is made through a link. The lock file stays for the next start.
    if (state.leavesLockFile)
    {
        const auto made = entryAt (lockFile (dataFolder));
        EXPECT_TRUE (S_ISREG (made.mode));
        EXPECT_EQ (made.owner, testSupport::runningAsRoot() ? normalUser : ::getuid());
    }
    else
    {
        EXPECT_TRUE (entryAt (lockFile (dataFolder)) == lockEntry);
    }
    EXPECT_TRUE (entryAt (dataFolder) == folderEntry);
    EXPECT_FALSE (entryAt (dataFolder.getSiblingFile ("elsewhere.lock")).exists);
    EXPECT_FALSE (entryAt (dataFolder.getSiblingFile ("gone")).exists);
}

INSTANTIATE_TEST_SUITE_P (Folders, LibraryLockStates, ::testing::ValuesIn (folderStates),
                          [] (const auto& info) { return std::string (info.param.name); });

// A second lock in the same process is refused too (flock belongs to the
// open descriptor), and the states read as the application reads them.
TEST (LibraryLockState, HeldHereThenElsewhereInOneProcess)
{
    const juce::TemporaryFile home;
    const auto library = home.getFile().getChildFile ("Pelmoro");

    LibraryLock first (library);
    EXPECT_EQ (first.getState(), LibraryLock::State::heldHere);
    EXPECT_TRUE (first.getNotProtectedMessage().isEmpty());

    LibraryLock second (library);
    EXPECT_EQ (second.getState(), LibraryLock::State::heldElsewhere);
    EXPECT_TRUE (second.isHeldElsewhere());
    EXPECT_FALSE (lockFile (library).exists()) << "the folder itself is locked; no file is left in it";
    home.getFile().deleteRecursively();
}
