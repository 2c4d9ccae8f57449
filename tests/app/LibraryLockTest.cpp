#include "app/LibraryLock.h"

#include <gtest/gtest.h>

// One program per library: a second lock on the same data folder (another
// program, or another lock in this one) is refused; another folder (another
// user's HOME) is free; the lock goes with its holder.
TEST (LibraryLock, OneHolderPerDataFolder)
{
    const juce::TemporaryFile homeA, homeB;
    const auto libraryA = homeA.getFile().getChildFile (".config/Application Support/Pelmoro");
    const auto libraryB = homeB.getFile().getChildFile (".config/Application Support/Pelmoro");

    {
        LibraryLock first (libraryA);
        EXPECT_FALSE (first.isHeldElsewhere());
        EXPECT_TRUE (libraryA.isDirectory()) << "a missing folder is created for its lock";

        LibraryLock second (libraryA);
        EXPECT_TRUE (second.isHeldElsewhere());

        LibraryLock otherHome (libraryB);
        EXPECT_FALSE (otherHome.isHeldElsewhere());
    }

    LibraryLock afterwards (libraryA);
    EXPECT_FALSE (afterwards.isHeldElsewhere());

    EXPECT_STREQ (LibraryLock::alreadyRunningMessage, "Pelmoro is already running.");
    homeA.getFile().deleteRecursively();
    homeB.getFile().deleteRecursively();
}
