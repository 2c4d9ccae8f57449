#pragma once

// One running program per library. Two programs on the same data folder
// would each write the whole data file and MIDI map and drop the other's
// changes; programs on different folders (other users, other HOMEs) never
// meet. The lock is a file in the data folder, held while this object lives
// and let go by the system when the program ends in any way.

#include <juce_core/juce_core.h>

class LibraryLock
{
public:
    // What a second start against a locked library says before it quits.
    static constexpr const char* alreadyRunningMessage = "Pelmoro is already running.";

    // Takes the lock of the library in dataFolder, creating the folder when
    // it is missing.
    explicit LibraryLock (const juce::File& dataFolder);
    ~LibraryLock();

    // True when another program (or another lock in this one) holds the
    // library. A folder that cannot hold a lock file refuses nobody.
    bool isHeldElsewhere() const noexcept { return heldElsewhere; }

private:
    bool heldElsewhere = false;
   #if JUCE_WINDOWS
    std::unique_ptr<juce::InterProcessLock> lock;
   #else
    int descriptor = -1;
   #endif

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryLock)
};
