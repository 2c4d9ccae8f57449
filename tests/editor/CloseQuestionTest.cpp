/*
 * Drives the editor's askToQuit through a recording UI: each test makes a snare edit pending or
 * not, closes, answers by button index, then advances with tick and watches what reaches the sent
 * list and when the quit callback runs. Answer 0 is Cancel, 1 is Yes and 2 is No, the order these
 * tests rely on.
 */
#include "support/EditorFixture.h"

// The window's close button: pending changes are asked about, stored or
// reverted, and what that queued reaches the machine before the program quits.

namespace
{
class CloseQuestion : public testSupport::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        loadLibrary();
        // Kit 5 is selected and ticked through so its own selection messages go out before the
        // list is cleared, and each test starts with nothing sent.
        editor->setKit (editor->kitList[5].get());
        tick (2);
        sent.clear();
    }

    void makeSnarePending()
    {
        auto& knob = editor->snareTuneSlider;
        // Switching between 50 and 51 always makes a change, whatever tune the kit holds. Without
        // notification the slider's listener stays silent, so the send and the model update are
        // done by hand below.
        knob.setValue (knob.getValue() == 50 ? 51 : 50, juce::dontSendNotification);
        editor->sysExSendLowerRamData (&knob, false);
        knob.saveValueToDataModel();
        tick();
        sent.clear();
    }

    // The callback only counts, so tests can tell no quit, one quit, and a quit that comes only
    // after a tick.
    void close() { editor->askToQuit ([this] { ++quits; }); }

    int quits = 0;
};
} // namespace

TEST_F (CloseQuestion, WithNothingPendingItQuitsAtOnceWithoutAsking)
{
    close();
    EXPECT_EQ (quits, 1);
    EXPECT_TRUE (ui->questions.empty());
}

TEST_F (CloseQuestion, CancelLeavesTheEditsPendingAndKeepsRunning)
{
    makeSnarePending();
    close();

    ASSERT_EQ (ui->questions.size(), 1u);
    EXPECT_EQ (ui->questions[0].title, "Confirmation");
    EXPECT_EQ (ui->questions[0].message, "Kit has pending changes. Save?");
    EXPECT_EQ (ui->questions[0].buttons, (juce::StringArray { "Yes", "No", "Cancel" }));

    ui->answerQuestion (0);
    tick (5);
    EXPECT_EQ (quits, 0);
    EXPECT_TRUE (editor->checkInstrumentsDirty());
    EXPECT_TRUE (sent.empty());
}

TEST_F (CloseQuestion, YesStoresAndQuitsOnlyOnceTheKitRecordHasBeenSent)
{
    makeSnarePending();
    const auto edited = editor->snareEdited.getTune();
    close();
    ui->answerQuestion (1);

    EXPECT_EQ ((int) editor->userVariations[1][5]->tree.getProperty (instruments::propIDs::tune), edited);
    EXPECT_TRUE (editor->dataFile.loadFileAsString().contains ("tune=\"" + juce::String (edited) + "\""));
    // Storing alone does not quit: the callback waits until the next tick has sent the queued
    // record.
    EXPECT_EQ (quits, 0);

    tick();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].getRawDataSize(), 44); // the kit record
    EXPECT_EQ (quits, 1);
}

TEST_F (CloseQuestion, NoRevertsAndQuitsOnceTheStoredValuesHaveBeenSent)
{
    makeSnarePending();
    close();
    ui->answerQuestion (2);

    EXPECT_FALSE (editor->checkInstrumentsDirty());
    EXPECT_EQ (quits, 0);
    tick();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].getRawDataSize(), 20); // the snare's stored variation
    EXPECT_EQ (quits, 1);
}

TEST_F (CloseQuestion, WaitingForTheQueueIsBoundedToAFewSeconds)
{
    makeSnarePending();
    close();
    ui->answerQuestion (2);
    // A hundred extra messages sit in the queue behind the reverted variation. The loop gives up
    // after 100 ticks, and the 30-tick limit shows the wait ends well before that.
    for (int i = 0; i < 100; ++i)
        editor->sysExQueue.push (juce::MidiMessage::programChange (1, 1));

    int ticks = 0;
    while (quits == 0 && ticks < 100)
    {
        tick();
        ++ticks;
    }

    EXPECT_EQ (quits, 1);
    EXPECT_LE (ticks, 30);
}

TEST_F (CloseQuestion, WithoutAnOutputItQuitsRightAfterTheAnswer)
{
    // With no output there is nothing to wait for, so the answer quits without a tick.
    editor->midiOutput.reset();
    makeSnarePending();
    close();
    ui->answerQuestion (1);
    EXPECT_EQ (quits, 1);
}

TEST_F (CloseQuestion, WithoutACurrentKitItStillAnswers)
{
    editor.reset();
    makeEditor();
    ASSERT_EQ (editor->currentKit, nullptr);

    close();
    EXPECT_EQ (quits, 1);

    // The pending-edit path is tried as well when no kit is current; forty ticks cover the bounded
    // wait.
    makeSnarePending();
    quits = 0;
    close();
    ASSERT_TRUE (ui->waitingQuestions() > 0);
    ui->answerQuestion (2);
    tick (40);
    EXPECT_EQ (quits, 1);
}
