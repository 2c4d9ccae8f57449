/*
 * Checks the test harness itself: user folders resolve inside a temporary home, the application
 * data folder is computed without being created, message pumping runs queued callbacks and stops
 * at a limit, and a JUCE assertion fails the running test.
 */
#include "model/AppDataDir.h"
#include "TestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST (TestIsolation, UserFoldersLieInsideTheTemporaryHome)
{
    const auto home = testSupport::temporaryHome();
    ASSERT_TRUE (home.isDirectory());
    EXPECT_TRUE (home.getFileName().startsWith ("pelmoro-test-home-"));

    // All three locations must be inside the temporary home or be it, so no test reaches the real
    // user folders.
    for (auto location : { juce::File::userApplicationDataDirectory, juce::File::userDocumentsDirectory,
                           juce::File::userHomeDirectory })
        EXPECT_TRUE (juce::File::getSpecialLocation (location).isAChildOf (home)
                     || juce::File::getSpecialLocation (location) == home);
}

TEST (AppDataDir, IsApplicationSupportPelmoroUnderTheUserDataFolder)
{
    const auto dir = global::getAppDataDir();
    EXPECT_EQ (dir.getFileName(), "Pelmoro");
    EXPECT_EQ (dir.getParentDirectory().getFileName(), "Application Support");
    EXPECT_EQ (dir.getParentDirectory().getParentDirectory(),
               juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
    EXPECT_FALSE (dir.exists()) << "asking for the folder must not create it";
}

TEST (TestSupport, PumpingRunsAsyncCallbacksAndTimesOut)
{
    bool called = false;
    juce::MessageManager::callAsync ([&called] { called = true; });
    EXPECT_TRUE (testSupport::pumpMessagesUntil ([&called] { return called; }));
    // A predicate that never becomes true makes pumping give up after the given limit and return
    // false.
    EXPECT_FALSE (testSupport::pumpMessagesUntil ([] { return false; }, 30));
}

TEST (TestHarness, AFailedJuceAssertionFailsTheTest)
{
    // gtest-spi checks that the assertion is reported as a non-fatal failure carrying this text.
    EXPECT_NONFATAL_FAILURE ({ jassertfalse; }, "JUCE Assertion failure");
}
