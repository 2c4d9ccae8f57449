#include "app/LibraryLock.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>
#endif

LibraryLock::LibraryLock (const juce::File& dataFolder)
{
    dataFolder.createDirectory();

   #if JUCE_WINDOWS
    // JUCE's lock is named, not a file: the folder's path names it.
    lock = std::make_unique<juce::InterProcessLock> ("Pelmoro-" + juce::String::toHexString (dataFolder.getFullPathName().hashCode64()));
    heldElsewhere = ! lock->enter (0);
   #else
    // flock belongs to the open file, so even a second lock in this process
    // is refused; the system lets go when the program ends, crashed or not.
    const auto file = dataFolder.getChildFile ("Pelmoro.lock");
    descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return;

    if (::flock (descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        heldElsewhere = errno == EWOULDBLOCK;
        ::close (descriptor);
        descriptor = -1;
    }
   #endif
}

LibraryLock::~LibraryLock()
{
   #if ! JUCE_WINDOWS
    if (descriptor >= 0)
        ::close (descriptor);
   #endif
}
