#pragma once

// One running program per library. Two programs on the same data folder
// would each write the whole data file and MIDI map and drop the other's
// changes; programs on different folders (other users, other HOMEs) never
// meet. The lock is held on the data folder itself, or where the file system
// cannot lock a folder (NFS) on a Pelmoro.lock file in it, while this object
// lives, and let go by the system when the program ends in any way.

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
 #include <sys/file.h>
#endif

class LibraryLock
{
public:
    // What a second start against a locked library says before it quits.
    static constexpr const char* alreadyRunningMessage = "Pelmoro is already running.";

    enum class State
    {
        heldHere,       // this object holds the library
        heldElsewhere,  // another program (or another lock in this one) holds it
        notTaken        // no lock could be taken: nothing keeps a second program out
    };

    // The name of the lock file made where the folder itself cannot be locked.
    static constexpr const char* lockFileName = "Pelmoro.lock";

    // Takes the lock of the library in dataFolder, creating the folder when
    // it is missing.
   #if JUCE_WINDOWS
    explicit LibraryLock (const juce::File& dataFolder);
   #else
    // The lock call, with flock's signature and errors: tests pass one that
    // behaves as flock does on an NFS mount.
    using LockCall = int (*) (int descriptor, int operation);

    explicit LibraryLock (const juce::File& dataFolder, LockCall lockCall = ::flock);
   #endif
    ~LibraryLock();

    State getState() const noexcept { return state; }
    bool isHeldElsewhere() const noexcept { return state == State::heldElsewhere; }

    // For notTaken: the folder and why no lock could be taken (on the folder,
    // and on the lock file where one was tried), and that the library is not
    // protected against a second program. Empty otherwise.
    const juce::String& getNotProtectedMessage() const noexcept { return notProtectedMessage; }

private:
    State state = State::notTaken;
    juce::String notProtectedMessage;
   #if JUCE_WINDOWS
    std::unique_ptr<juce::InterProcessLock> lock;
   #else
    int descriptor = -1;
   #endif

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryLock)
};
