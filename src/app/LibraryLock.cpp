#include "app/LibraryLock.h"

#include "model/ReachablePath.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <cstring>
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>

namespace
{
juce::String notProtected (const juce::File& dataFolder, const juce::String& reason)
{
    return "Pelmoro could not lock its data folder, so the library is not protected against a second Pelmoro "
           "started on it: their stores would overwrite each other.\n"
           + reachablePath::shownName (dataFolder) + "\n" + reason;
}

juce::String systemReason (int error)
{
    return juce::String (std::strerror (error)) + ".";
}
} // namespace
#endif

LibraryLock::LibraryLock (const juce::File& dataFolder)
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

    if (::flock (descriptor, LOCK_EX | LOCK_NB) == 0)
    {
        state = State::heldHere;
        return;
    }

    const int error = errno;
    ::close (descriptor);
    descriptor = -1;

    if (error == EWOULDBLOCK)
        state = State::heldElsewhere;
    else
        notProtectedMessage = notProtected (dataFolder, "The system refuses the lock: " + systemReason (error));
   #endif
}

LibraryLock::~LibraryLock()
{
   #if ! JUCE_WINDOWS
    if (descriptor >= 0)
        ::close (descriptor);
   #endif
}
