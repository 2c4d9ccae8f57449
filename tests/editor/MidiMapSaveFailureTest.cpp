#include "support/EditorInputFixture.h"

#include "TestSupport.h"
#include "UnprivilegedRun.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>

// A MIDI map that cannot be saved: learning goes on in memory, the file
// stays as it was, and the user is told once why, not at every learn.
namespace
{
const char* const learnedMapText = "<midimap><kick><tune cc=\"3\" type=\"0\"/></kick></midimap>";

class MidiMapSaveFailure : public testSupport::EditorInputFixture
{
protected:
    void SetUp() override
    {
        EditorInputFixture::SetUp();
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile ("midimap-save-failure", {}, false);
        ASSERT_TRUE (folder.createDirectory());
        mapFile = folder.getChildFile ("Pelmoro_Midimap.xml");
    }

    void TearDown() override
    {
        EditorInputFixture::TearDown();
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        folder.deleteRecursively();
    }

    // The editor's map now lives in mapFile, read from the text given.
    void useMapFile (const char* text)
    {
        ASSERT_TRUE (mapFile.replaceWithText (text));
        const juce::ScopedLock lock (editor->midiLock);
        editor->midiControl = std::make_unique<MidiControl> (mapFile);
    }

    // Learns a different controller for the snare's decay each time, as the
    // input thread does, with the update after each. Between two learns the
    // knob goes on turning: an update that learns nothing new must neither
    // count as a save nor let the next failure be told again.
    void learnSeveralControllers (int count, int firstController = 20)
    {
        editor->setMidiLearnMode (true);
        editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

        for (int i = 0; i < count; ++i)
        {
            deliver (juce::MidiMessage::controllerEvent (1, firstController + i, 1));
            runUpdate();
            ASSERT_EQ (editor->snareDecaySlider.mappedCC.load(), firstController + i) << "learned in memory";

            turnTheLearnedKnob();
        }
    }

    // The pause after a failed write is over: the retry the timer makes.
    void endTheWait() { editor->midiMapRetry.retryNow(); }

    // The knob last learned turns on: an update with nothing new to learn.
    void turnTheLearnedKnob()
    {
        deliver (juce::MidiMessage::controllerEvent (1, editor->snareDecaySlider.mappedCC.load(), 64));
        runUpdate();
    }

    bool mapHoldsDecayController (int controller) const
    {
        return mapFile.loadFileAsString().contains ("<decay cc=\"" + juce::String (controller) + "\"");
    }

    juce::StringArray mapMessages() const
    {
        juce::StringArray texts;
        for (const auto& message : ui->messages)
            if (message.text.contains ("MIDI map"))
                texts.add (message.title + ": " + message.text);
        return texts;
    }

    // One "Error" naming the file and the writer's reason.
    void expectToldOnce (const juce::String& reason) const
    {
        const auto texts = mapMessages();
        ASSERT_EQ (texts.size(), 1) << texts.joinIntoString ("\n");
        EXPECT_EQ (texts[0], "Error: The MIDI map cannot be saved to " + mapFile.getFullPathName() + ". " + reason
                                 + " Learned controllers are kept while Pelmoro runs, and saved as soon as the disk allows.");
    }

    juce::File folder, mapFile;
};
} // namespace

TEST_F (MidiMapSaveFailure, ReadOnlyMapIsToldOnceAndLeftAsItIs)
{
    useMapFile (learnedMapText);
    const auto before = testSupport::bytesOf (mapFile);
    ASSERT_EQ (::chmod (mapFile.getFullPathName().toRawUTF8(), 0444), 0);

    learnSeveralControllers (3);

    // The mapping menu's edits fail alike, and are not told again either.
    editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    ui->answerMenu (12);
    EXPECT_EQ (editor->midiControl->getCCType ("snare", "decay"), MidiControlType::absolute) << "changed in memory";
    editor->handlePress (&editor->kickPlayButton, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 99));
    runUpdate();
    editor->handlePress (&editor->kickPlayButton, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    ui->answerMenu (1);
    EXPECT_EQ (editor->midiControl->translateNote (60), 60);

    expectToldOnce ("The file is read-only.");
    EXPECT_EQ (testSupport::bytesOf (mapFile), before);

    // Writable again: the next learn is saved by the retry after the pause,
    // and a later failure is told again.
    ASSERT_EQ (::chmod (mapFile.getFullPathName().toRawUTF8(), 0644), 0);
    learnSeveralControllers (1, 40);
    endTheWait();
    EXPECT_TRUE (mapFile.loadFileAsString().contains ("<decay cc=\"40\" type=\"1\"/>")) << mapFile.loadFileAsString();
    EXPECT_EQ (mapMessages().size(), 1);

    ASSERT_EQ (::chmod (mapFile.getFullPathName().toRawUTF8(), 0444), 0);
    learnSeveralControllers (2, 50);
    EXPECT_EQ (mapMessages().size(), 2);
}

TEST_F (MidiMapSaveFailure, FolderThatCannotBeWrittenIsToldOnce)
{
    if (testSupport::runningAsRoot())
        return testSupport::expectPassedAsNobody();

    useMapFile (learnedMapText);
    const auto before = testSupport::bytesOf (mapFile);
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0555), 0);
    if (folder.getChildFile ("probe").create())
        GTEST_SKIP() << "folder permissions do not apply to this user";

    learnSeveralControllers (3);

    const auto texts = mapMessages();
    ASSERT_EQ (texts.size(), 1) << texts.joinIntoString ("\n");
    EXPECT_TRUE (texts[0].startsWith ("Error: The MIDI map cannot be saved to " + mapFile.getFullPathName() + ". "));
    EXPECT_TRUE (texts[0].endsWith (". Learned controllers are kept while Pelmoro runs, and saved as soon as the disk allows."))
        << texts[0];
    EXPECT_EQ (testSupport::bytesOf (mapFile), before);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "nothing left beside it";
}

TEST_F (MidiMapSaveFailure, FullDiskIsToldOnce)
{
    if (! testSupport::runningAsRoot())
        GTEST_SKIP() << "mounting a small tmpfs needs root";

    if (::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs could not be mounted here: " << std::strerror (errno);

    struct Unmount
    {
        juce::File at;
        ~Unmount() { ::umount2 (at.getFullPathName().toRawUTF8(), MNT_DETACH); }
    } unmount { folder };

    useMapFile (learnedMapText);
    const auto before = testSupport::bytesOf (mapFile);

    // Another program fills the disk.
    {
        juce::FileOutputStream filler (folder.getChildFile ("other-program.bin"));
        const std::string block (1024, 'f');
        for (int i = 0; i < 128; ++i)
            filler.write (block.data(), block.size());
    }

    learnSeveralControllers (3);

    expectToldOnce ("There is not enough space left on the disk.");
    EXPECT_EQ (testSupport::bytesOf (mapFile), before);

    // The other program frees its space: the retry after the pause saves
    // what was learned meanwhile, without a further message.
    ASSERT_TRUE (folder.getChildFile ("other-program.bin").deleteFile());
    turnTheLearnedKnob();
    endTheWait();
    EXPECT_TRUE (mapHoldsDecayController (22)) << mapFile.loadFileAsString();
    EXPECT_EQ (mapMessages().size(), 1);
}

TEST_F (MidiMapSaveFailure, MapWhoseCopyCannotBeKeptIsToldOnce)
{
    // Read in part (a NUL byte ends its text), and every numbered name for
    // its copy is taken by a folder.
    const std::string bytes = std::string (1, '\0') + learnedMapText;
    ASSERT_TRUE (mapFile.replaceWithData (bytes.data(), bytes.size()));
    for (int number = 1; number <= 999; ++number)
        ASSERT_TRUE (folder.getChildFile ("Pelmoro_Midimap.xml.bak" + (number == 1 ? juce::String() : juce::String (number)))
                         .createDirectory());
    {
        const juce::ScopedLock lock (editor->midiLock);
        editor->midiControl = std::make_unique<MidiControl> (mapFile);
    }

    learnSeveralControllers (3);

    expectToldOnce ("It holds what Pelmoro could not read, and no copy of it could be kept.");
    EXPECT_EQ (testSupport::bytesOf (mapFile), juce::MemoryBlock (bytes.data(), bytes.size()));
}

// A controller learned while the map could not be written is not lost: once
// the file can be written again, the retry after the pause or the end of the
// program saves it. MIDI that arrives during the pause writes nothing.
namespace
{
enum class ThenTheUser { playsANote, quits };

class LearnedWhileTheMapIsRefused : public MidiMapSaveFailure, public ::testing::WithParamInterface<ThenTheUser>
{
};
} // namespace

TEST_P (LearnedWhileTheMapIsRefused, ReachesTheMapOnceItCanBeWritten)
{
    useMapFile (learnedMapText);
    ASSERT_EQ (::chmod (mapFile.getFullPathName().toRawUTF8(), 0444), 0);
    learnSeveralControllers (2);
    ASSERT_FALSE (mapHoldsDecayController (21));
    ASSERT_EQ (mapMessages().size(), 1);

    ASSERT_EQ (::chmod (mapFile.getFullPathName().toRawUTF8(), 0644), 0);
    if (GetParam() == ThenTheUser::playsANote)
    {
        deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 99));
        runUpdate();
        EXPECT_FALSE (mapHoldsDecayController (21)) << "not before the pause is over";

        endTheWait();
        EXPECT_EQ (mapMessages().size(), 1) << "a save that works tells nothing";
    }
    else
    {
        home.reset();
    }

    EXPECT_TRUE (mapHoldsDecayController (21)) << mapFile.loadFileAsString();
    EXPECT_TRUE (mapFile.loadFileAsString().contains ("<tune cc=\"3\"")) << "what the file held stays";
}

INSTANTIATE_TEST_SUITE_P (SavedAgain, LearnedWhileTheMapIsRefused,
                          ::testing::Values (ThenTheUser::playsANote, ThenTheUser::quits),
                          [] (const auto& info) { return info.param == ThenTheUser::playsANote ? "whenANoteIsPlayed" : "whenTheProgramEnds"; });
