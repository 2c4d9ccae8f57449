// The empty data file and MIDI map made at the first start are as private
// as the umask makes every new file, and so stays what is later stored over
// them.

#include "midi/MidiControl.h"
#include "model/DataModel.h"

#include "FileSystemSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST (FirstStartFiles, FollowTheUmask)
{
    const auto folder = testSupport::temporaryHome().getChildFile ("first-start-modes");

    for (const mode_t mask : { 077, 022, 002 })
    {
        SCOPED_TRACE (testing::Message() << "umask " << std::oct << mask);
        folder.deleteRecursively();
        const auto expected = (int) (0666 & ~mask);
        const auto previous = ::umask (mask);

        const auto dataFile = folder.getChildFile ("Pelmoro_Data.xml");
        const auto mapFile = folder.getChildFile ("Pelmoro_Midimap.xml");
        {
            DataModel library (dataFile);
            MidiControl map (mapFile);
            EXPECT_EQ (testSupport::modeOf (dataFile), expected);
            EXPECT_EQ (testSupport::modeOf (mapFile), expected);

            library.loadFromFile();

            library.kitList[0]->name = "Mine";
            library.kitList[0]->save();
            EXPECT_TRUE (library.saveToFile()) << library.lastSaveProblem;
        }

        ::umask (previous);
        EXPECT_EQ (testSupport::modeOf (dataFile), expected) << "a store keeps the mode";
    }

    folder.deleteRecursively();
}
