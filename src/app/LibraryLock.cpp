#include "app/LibraryLock.h"

#include "model/ReachablePath.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <cstring>
 #include <fcntl.h>
 #include <unistd.h>

namespace
{
juce::String notProtected (const juce::File& dataFolder, const juce::String& reasons)
{
    return "Pelmoro could not lock its data folder, so the library is not protected against a second Pelmoro "
           "started on it: their stores would overwrite each other.\n"
           + reachablePath::shownName (dataFolder) + "\n" + reasons;
}

juce::String systemReason (int error)
{
    return juce::String (std::strerror (error)) + ".";
}

// Locks the open descriptor, or closes it. 0, or the lock call's error.
int lockOrClose (int& descriptor, LibraryLock::LockCall lockCall)
{
    if (lockCall (descriptor, LOCK_EX | LOCK_NB) == 0)
        return 0;

    const int error = errno;
    ::close (descriptor);
    descriptor = -1;
    return error;
}

LibraryLock::State stateAfter (int lockError)
{
    if (lockError == 0)
        return LibraryLock::State::heldHere;
    return lockError == EWOULDBLOCK ? LibraryLock::State::heldElsewhere : LibraryLock::State::notTaken;
}
} // namespace
#endif

#if JUCE_WINDOWS
LibraryLock::LibraryLock (const juce::File& dataFolder)
#else
LibraryLock::LibraryLock (const juce::File& dataFolder, LockCall lockCall)
#endif
{
    dataFolder.createDirectory();

   #if JUCE_WINDOWS
    // JUCE's lock is named, not a file: the folder's path names it.
    lock = std::make_unique<juce::InterProcessLock> ("Pelmoro-" + juce::String::toHexString (dataFolder.getFullPathName().hashCode64()));
    state = lock->enter (0) ? State::heldHere : State::heldElsewhere;
   #else
    // The folder itself is locked: flock needs only a descriptor opened for
    // reading, which every user who may list the folder gets, and a folder
    // cannot be left in a state a lock file can (a link to nowhere, a file
    // of another owner or without permission) that lets two programs in.
    // flock belongs to the open descriptor, so even a second lock in this
    // process is refused; the system lets go when the program ends, crashed
    // or not.
    descriptor = ::open (dataFolder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
    {
        const int error = errno;
        notProtectedMessage = notProtected (dataFolder, "The folder cannot be opened: " + systemReason (error));
        return;
    }

    const int folderError = lockOrClose (descriptor, lockCall);
    state = stateAfter (folderError);
    if (state != State::notTaken)
        return;

    // On NFS, Linux takes flock as a whole-file fcntl lock, and an exclusive
    // one needs a descriptor open for writing, which a folder never has. A
    // lock file in the folder, opened read-write, is locked instead: never
    // through a link, so nothing is made outside the folder. It stays when
    // the program ends, since removing it races with the next program's lock.
    const auto folderReason = "The system refuses the lock: " + systemReason (folderError);
    const auto lockFile = dataFolder.getChildFile (lockFileName);

    descriptor = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
    {
        const int error = errno;
        notProtectedMessage = notProtected (dataFolder, folderReason + "\nThe lock file " + reachablePath::shownName (lockFile)
                                                            + " cannot be opened: " + systemReason (error));
        return;
    }

    const int fileError = lockOrClose (descriptor, lockCall);
    state = stateAfter (fileError);
    if (state == State::notTaken)
        notProtectedMessage = notProtected (dataFolder, folderReason + "\nThe system refuses the lock on "
                                                            + reachablePath::shownName (lockFile) + ": " + systemReason (fileError));
   #endif
}

LibraryLock::~LibraryLock()
{
   #if ! JUCE_WINDOWS
    if (descriptor >= 0)
        ::close (descriptor);
   #endif
}
