/*
 * Drives the editor's handlers the way the UI would and checks the messages each queues, Init's
 * confirmation, Undo and Redo on a strip, and the kit knobs' question about pending changes. The
 * fixture loads the library, selects kit 0 and empties the queue, so each test starts with nothing
 * pending and nothing to send. The helpers set a control's value without notification and then
 * call the handler directly, so exactly one handler run follows each simulated edit. The inherited
 * queued() and clearQueue() read and reset what the editor would send, and whole-variation
 * messages are built by the same routine the editor uses, so those checks cover which message goes
 * out rather than its layout.
 */
#include "support/EditorFixture.h"
#include "support/EditorInFreshHome.h"

#include "midi/DeviceMessages.h"
#include "model/Kick.h"

#include <functional>

// Edits as the handlers receive them: the parameter message each queues, byte
// for byte, Init's answers, Undo and Redo on a strip, and the kit knobs'
// question about pending changes.

using testSupport::bytesOf;

namespace
{
class EditorHandlerEdits : public testSupport::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        loadLibrary();
        // Selecting the kit queues messages of its own, which the clear below removes.
        editor->setKit (editor->kitList[0].get());
        clearQueue();
    }

    // A knob moved by the user: the handler runs with the new value showing.
    void turn (CustomSlider& knob, double value)
    {
        // Silent first, then the handler is called by hand, so the handler runs once and already
        // sees the new value.
        knob.setValue (value, juce::dontSendNotification);
        editor->sliderValueChanged (&knob);
    }

    void click (CustomToggleButton& button, bool on)
    {
        button.setToggleState (on, juce::dontSendNotification);
        // Same pattern as turn: the toggle state is set before the handler reads it.
        editor->buttonClicked (&button);
    }

    void show (int voice, int variation)
    {
        // Loads that user variation into its strip; the queue is cleared so the load's messages
        // don't count as the edit's.
        editor->updateInstrumentStrip (editor->userVariations[(size_t) voice][(size_t) variation].get(), false);
        clearQueue();
    }

    // The whole-variation message the editor would queue for these values.
    static std::vector<std::vector<int>> variationMessage (const instruments::Instrument& variation)
    {
        deviceMessages::OutgoingQueue queue;
        deviceMessages::addDataToSysExQueue (variation, queue);
        std::vector<std::vector<int>> result;
        // Pops from the front, so messages keep the order in which the editor queued them.
        for (; ! queue.empty(); queue.pop())
            result.push_back (bytesOf (queue.front()));
        return result;
    }

    testSupport::MidiBytesGuard midiBytes;
};
} // namespace

TEST_F (EditorHandlerEdits, EachEditQueuesItsParameterMessageAndMarksTheStripPending)
{
    struct Case
    {
        const char* what;
        InstrumentStripComponent& strip;
        std::function<void()> edit;
        std::vector<int> expected;
    };

    // Cases run in order on one editor, so edits and the output channel set in one case stay in
    // place for the cases after it.
    const std::vector<Case> cases {
        { "kick tune 200 on variation 0", editor->kickStrip,
          [this] {
              show (0, 0);
              turn (editor->kickTuneSlider, 200);
          },
          { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x00, 0x01, 0x48, 0xF7 } },
        { "hi-hat flags byte: variation 10, sample 2, source 1, reverse switched on last", editor->hiHatStrip,
          [this] {
              // Four edits follow the load, yet a single message is expected, holding the result
              // of all four.
              show (4, 10);
              click (editor->hiHatVelocityButton, false);
              turn (editor->hiHatSampleSlider, 2);
              turn (editor->hiHatSourceSlider, 1);
              turn (editor->hiHatReverseSlider, 1);
          },
          { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x2A, 0x7F, 0x00, 0x5E, 0xF7 } },
        { "LFO waveforms: variation 255, LFO 2 sync switched on last", editor->lfosStrip,
          [this] {
              show (9, 255);
              turn (editor->lfo1WaveformSlider, 3);
              turn (editor->lfo1SyncSlider, 1);
              turn (editor->lfo2WaveformSlider, 2);
              turn (editor->lfo2SyncSlider, 1);
          },
          { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x7D, 0x7F, 0x01, 0x2B, 0xF7 } },
        { "snare velocity toggle switched on, device channel 10", editor->snareStrip,
          [this] {
              // The channel is a global setting read when the message is built, so it must be set
              // before the edit.
              config::midiOutChannel = 10;
              show (1, 3);
              turn (editor->snareDetuneSlider, 160);
              click (editor->snareVelocityButton, false);
              // Switched off and back on; again one message is expected after all three edits.
              click (editor->snareVelocityButton, true);
          },
          { 0xF0, 0x31, 0x3E, 0x56, 0x09, 0x12, 0x15, 0x01, 0x4A, 0xF7 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.edit();
        EXPECT_EQ (queued(), std::vector<std::vector<int>> { c.expected });
        EXPECT_TRUE (c.strip.hasPendingChanges);
        EXPECT_TRUE (c.strip.btnSave.isEnabled());
        EXPECT_TRUE (c.strip.btnUndo.isEnabled());
        EXPECT_TRUE (editor->btnKitUndo.isEnabled());
    }
    // After off then on, the working copy's velocity flag ends up set.
    EXPECT_TRUE (editor->snareEdited.getVelocity());
}

TEST_F (EditorHandlerEdits, InitYesResetsTheWorkingCopyAndQueuesTheVariationCancelChangesNothing)
{
    instruments::Kick defaults (0, false);
    defaults.init();
    // Tune 200 must differ from the default, or the reset could not be seen.
    ASSERT_NE (defaults.getTune(), 200);

    // A stored variation away from the defaults, with an edit pending on top.
    show (0, 0);
    turn (editor->kickTuneSlider, 200);
    // Saving makes 200 the stored tune, so the checks below show Init going to the defaults, not
    // back to the stored values.
    editor->buttonClicked (&editor->kickStrip.btnSave);

    for (const int answer : { 0, 1 })
    {
        SCOPED_TRACE (answer == 1 ? "Yes" : "Cancel");
        // Decay moves to 50, or to 51 when already 50, so each round starts with a fresh pending
        // edit.
        turn (editor->kickDecaySlider, editor->kickEdited.getDecay() == 50 ? 51 : 50);
        turn (editor->kickTuneSlider, 200);
        const auto decay = editor->kickEdited.getDecay();
        clearQueue();

        editor->buttonClicked (&editor->kickStrip.btnInit);
        ASSERT_EQ (ui->questions.size(), 1u);
        EXPECT_EQ (ui->questions[0].message, "Are you sure?");
        // Answer 1 stands for Yes and 0 for Cancel, as the trace label shows; the record is
        // cleared so the next round counts one question again.
        ui->answerQuestion (answer);
        ui->questions.clear();

        if (answer == 0)
        {
            EXPECT_EQ (editor->kickEdited.getTune(), 200);
            EXPECT_EQ (editor->kickEdited.getDecay(), decay);
            EXPECT_TRUE (editor->kickStrip.hasPendingChanges);
            EXPECT_TRUE (queued().empty());
            continue;
        }

        // Every parameter is compared, not only tune.
        for (int i = 0; i < defaults.getParameterCount(); ++i)
            EXPECT_EQ (editor->kickEdited.getParameter (i), defaults.getParameter (i)) << "value " << i;
        EXPECT_EQ (editor->kickTuneSlider.getValue(), defaults.getTune());
        // Still pending after Init, since the defaults differ from the saved tune of 200.
        EXPECT_TRUE (editor->kickStrip.hasPendingChanges);
        EXPECT_TRUE (editor->kickStrip.btnSave.isEnabled());
        EXPECT_EQ (queued(), variationMessage (editor->kickEdited));
        EXPECT_FALSE (queued().empty());
    }
}

TEST_F (EditorHandlerEdits, UndoThenRedoOnAStrip)
{
    auto& strip = editor->kickStrip;
    show (0, 0);
    const int stored = editor->kickEdited.getTune();
    // Must differ from 200, or Undo would not visibly change anything.
    ASSERT_NE (stored, 200);
    turn (editor->kickTuneSlider, 200);
    clearQueue();

    editor->buttonClicked (&strip.btnUndo);
    EXPECT_EQ (editor->kickEdited.getTune(), stored);
    EXPECT_EQ (editor->kickTuneSlider.getValue(), stored);
    EXPECT_FALSE (strip.hasPendingChanges);
    EXPECT_FALSE (strip.btnUndo.isVisible());
    EXPECT_TRUE (strip.btnRedo.isVisible());
    // Undo sends the whole variation, not a single parameter message.
    EXPECT_EQ (queued(), variationMessage (editor->kickEdited));
    clearQueue();

    editor->buttonClicked (&strip.btnRedo);
    EXPECT_EQ (editor->kickEdited.getTune(), 200);
    EXPECT_EQ (editor->kickTuneSlider.getValue(), 200);
    EXPECT_TRUE (strip.hasPendingChanges);
    EXPECT_TRUE (strip.btnUndo.isVisible());
    EXPECT_TRUE (strip.btnUndo.isEnabled());
    EXPECT_TRUE (strip.btnSave.isEnabled());
    EXPECT_FALSE (strip.btnRedo.isVisible());
    EXPECT_EQ (queued(), variationMessage (editor->kickEdited));
}

TEST_F (EditorHandlerEdits, LoadingAnotherVariationDropsRedo)
{
    auto& strip = editor->kickStrip;
    auto& other = *editor->kitList[1];
    // Uses 5, or 6 if kit 0 already uses 5, so the two kits never share a kick variation.
    other.variationNumbers[0] = (std::uint8_t) (editor->kitList[0]->variationNumbers[0] == 5 ? 6 : 5);
    const int otherTune = (*other.variationLists[0])[other.variationNumbers[0]]->getParameter (instruments::Kick::tune);

    auto undoAnEdit = [&]
    {
        // Tune goes to 200, or 201 when already 200, so there is always a real edit to undo.
        turn (editor->kickTuneSlider, editor->kickEdited.getTune() == 200 ? 201 : 200);
        editor->buttonClicked (&strip.btnUndo);
        ASSERT_TRUE (strip.btnRedo.isVisible());
    };

    struct Case
    {
        const char* what;
        std::function<void()> load;
    };
    const std::vector<Case> cases {
        { "a kit switch", [&] { editor->setKit (&other); } },
        { "the same number from the factory list",
          [&] { editor->updateInstrumentStrip (editor->romVariations[0][editor->kickEdited.variation].get(), false); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts again from kit 0 with a Redo available.
        editor->setKit (editor->kitList[0].get());
        undoAnEdit();
        c.load();
        EXPECT_FALSE (strip.btnRedo.isVisible());
        EXPECT_TRUE (strip.btnUndo.isVisible());
        EXPECT_FALSE (strip.btnUndo.isEnabled()) << "nothing pending: the button in Redo's place does nothing";
    }

    // The switched-to variation shows its own values, not the snapshot.
    editor->setKit (editor->kitList[0].get());
    undoAnEdit();
    editor->setKit (&other);
    EXPECT_EQ (editor->kickEdited.getTune(), otherTune);
    EXPECT_EQ (editor->kickEdited.variation, other.variationNumbers[0]);
}

TEST_F (EditorHandlerEdits, BankAndKitNoKnobsAskAboutPendingChangesOnce)
{
    // Value 1 on either knob must name an existing kit other than kit 0.
    ASSERT_GT (editor->kitList.size(), (size_t) kits::kitsPerBank + 1);

    for (CustomSlider* knob : { static_cast<CustomSlider*> (&editor->kitBankSlider), &editor->kitNoSlider })
    {
        SCOPED_TRACE (knob->getName());
        show (0, 0);
        turn (editor->kickTuneSlider, 200);
        ui->questions.clear();

        // Synchronous notification runs the knob's listener at once, so the question is already
        // recorded on return.
        knob->setValue (1, juce::sendNotificationSync);
        ASSERT_EQ (ui->questions.size(), 1u);
        EXPECT_EQ (ui->questions[0].message, "Kit has pending changes. Save?");

        ui->answerQuestion (0);
        // Still one question after the answer: the knob's move back to 0 does not ask again.
        EXPECT_EQ (ui->questions.size(), 1u);
        EXPECT_EQ (editor->currentKit, editor->kitList[0].get());
        EXPECT_EQ (editor->kitBankSlider.getValue(), 0);
        EXPECT_EQ (editor->kitNoSlider.getValue(), 0);
        ui->questions.clear();
        // Called between rounds so the next knob meets the same state.
        editor->undoKit();
    }
}
