#pragma once

// One running program per library. Two programs on the same data folder
// would each write the whole data file and MIDI map and drop the other's
// changes; programs on different folders (other users, other HOMEs) never
// meet. The lock is held on the data folder itself while this object lives,
// and let go by the system when the program ends in any way.

#include <juce_core/juce_core.h>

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

    // Takes the lock of the library in dataFolder, creating the folder when
    // it is missing.
    explicit LibraryLock (const juce::File& dataFolder);
    ~LibraryLock();

    State getState() const noexcept { return state; }
    bool isHeldElsewhere() const noexcept { return state == State::heldElsewhere; }

    // For notTaken: the folder and why no lock could be taken, and that the
    // library is not protected against a second program. Empty otherwise.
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
