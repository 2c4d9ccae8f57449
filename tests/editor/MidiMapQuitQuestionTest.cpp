#include "support/EditorInputFixture.h"
#include "support/RefusingDisk.h"

#include <ostream>
#include <string>

// Closing the window while learned controllers are not saved: the map is
// written first, at once; where the disk refuses it, the user is asked
// before what was learned is lost, and "Cancel" keeps the program running
// so that space can be freed and the window closed again.
namespace
{
class QuitWithAnUnsavedMap : public testSupport::EditorInputFixture
{
protected:
    void SetUp() override
    {
        EditorInputFixture::SetUp();
        editor->loadFromFile();
        ui->dropWaiting();
        ui->questions.clear();
        editor->setKit (editor->kitList[5].get());
        tick (3);
    }

    static juce::File mapFile() { return global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml"); }

    // Controller 20 learned for the snare's decay; the update's write is
    // refused. The learning message turned the knob too: it is turned back,
    // so that the library has nothing pending.
    void learnWhileRefused (testSupport::RefusingDisk& disk)
    {
        const auto decay = editor->snareDecaySlider.getValue();
        editor->setMidiLearnMode (true);
        editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        deliver (juce::MidiMessage::controllerEvent (1, 20, 1));
        runUpdate();
        ASSERT_EQ (disk.attempts, 1);
        ASSERT_EQ (editor->snareDecaySlider.mappedCC.load(), 20);

        editor->snareDecaySlider.setValue (decay, juce::sendNotificationSync);
        ASSERT_FALSE (editor->checkInstrumentsDirty());
    }

    void makeKitPending()
    {
        editor->snareTuneSlider.setValue (editor->snareTuneSlider.getValue() == 77 ? 78 : 77, juce::sendNotificationSync);
        ASSERT_TRUE (editor->checkInstrumentsDirty());
    }

    void close() { editor->askToQuit ([this] { ++quits; }); }

    // The send queue's ticks, after which a granted quit has happened.
    void tick (int count = 40)
    {
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    }

    bool mapHoldsTheController() const { return mapFile().loadFileAsString().contains ("<decay cc=\"20\""); }

    static juce::String expectedMapQuestion()
    {
        return "The MIDI map cannot be saved to " + mapFile().getFullPathName() + ". "
               + testSupport::RefusingDisk::problem
               + " Controllers learned or changed since it was last saved are lost if Pelmoro quits now.";
    }

    // The titles of the questions asked since the last call, in order.
    juce::String questionsAsked()
    {
        juce::StringArray titles;
        for (size_t i = questionsSeen; i < ui->questions.size(); ++i)
            titles.add (ui->questions[i].title);
        questionsSeen = ui->questions.size();
        return titles.joinIntoString (", ");
    }

    int quits = 0;
    size_t questionsSeen = 0;
};

struct KitState
{
    const char* name;
    bool pending;
};

void PrintTo (const KitState& state, std::ostream* out) { *out << state.name; }

class QuitWithAnUnsavedMapAndKit : public QuitWithAnUnsavedMap, public ::testing::WithParamInterface<KitState>
{
};
} // namespace

TEST_P (QuitWithAnUnsavedMapAndKit, CancelKeepsRunningAndAClosedWindowOnAFreedDiskSavesTheMap)
{
    testSupport::RefusingDisk disk (mapFile());
    learnWhileRefused (disk);
    const auto messagesBefore = ui->messages.size();
    if (GetParam().pending)
        makeKitPending();

    // The library's question first, answered "No"; then the map's.
    close();
    if (GetParam().pending)
    {
        ASSERT_EQ (questionsAsked(), "Confirmation");
        EXPECT_EQ (disk.attempts, 1) << "nothing written before the library's answer";
        ui->answerQuestion (2);
    }

    ASSERT_EQ (questionsAsked(), "MIDI map not saved");
    const auto& question = ui->questions.back();
    EXPECT_EQ (question.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (question.message, expectedMapQuestion());
    EXPECT_EQ (question.buttons, (juce::StringArray { "Quit anyway", "Cancel" }));
    EXPECT_EQ (disk.attempts, 2) << "written once more at the close, not held back by the pause";

    ui->answerQuestion (0);
    tick();
    EXPECT_EQ (quits, 0);
    EXPECT_EQ (editor->midiControl->getMappedProperty ("snare", 20), juce::Identifier ("decay"));
    EXPECT_EQ (editor->snareDecaySlider.mappedCC.load(), 20);
    EXPECT_EQ (ui->messages.size(), messagesBefore) << "the question told it; no box besides";

    // Closed again on the still full disk: only what still applies is asked.
    close();
    EXPECT_EQ (questionsAsked(), "MIDI map not saved");
    ui->answerQuestion (0);
    tick();
    EXPECT_EQ (quits, 0);

    // Space freed: the close saves the map at once, asks nothing and quits.
    disk.refusing = false;
    ASSERT_TRUE (editor->midiMapRetry.isWaiting());
    close();
    tick();
    EXPECT_TRUE (questionsAsked().isEmpty());
    EXPECT_EQ (quits, 1);
    EXPECT_TRUE (mapHoldsTheController()) << mapFile().loadFileAsString();
    EXPECT_EQ (ui->messages.size(), messagesBefore);
}

INSTANTIATE_TEST_SUITE_P (Close, QuitWithAnUnsavedMapAndKit,
                          ::testing::Values (KitState { "nothingElsePending", false }, KitState { "kitPendingToo", true }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (QuitWithAnUnsavedMap, QuitAnywayQuits)
{
    testSupport::RefusingDisk disk (mapFile());
    learnWhileRefused (disk);

    close();
    ASSERT_EQ (questionsAsked(), "MIDI map not saved");
    ui->answerQuestion (1);
    tick();
    EXPECT_EQ (quits, 1);
    EXPECT_FALSE (mapHoldsTheController());
}

TEST_F (QuitWithAnUnsavedMap, CancelOnTheLibrarysQuestionAsksNothingOfTheMap)
{
    testSupport::RefusingDisk disk (mapFile());
    learnWhileRefused (disk);
    makeKitPending();

    close();
    ASSERT_EQ (questionsAsked(), "Confirmation");
    ui->answerQuestion (0);
    tick();
    EXPECT_TRUE (questionsAsked().isEmpty());
    EXPECT_EQ (quits, 0);
    EXPECT_TRUE (editor->checkInstrumentsDirty());
    EXPECT_EQ (disk.attempts, 1);
}

TEST_F (QuitWithAnUnsavedMap, AControllerLearnedJustBeforeTheCloseIsSavedByIt)
{
    // Learned on the input thread, its update not yet run: the close writes it.
    editor->setMidiLearnMode (true);
    editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    deliver (juce::MidiMessage::controllerEvent (1, 20, 1));

    close();
    tick();
    EXPECT_TRUE (ui->questions.empty());
    EXPECT_EQ (quits, 1);
    EXPECT_TRUE (mapHoldsTheController()) << mapFile().loadFileAsString();
}
