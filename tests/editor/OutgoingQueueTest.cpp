/*
 * Tests that the editor's outgoing MIDI queue sends exactly one message per tick and builds each
 * edit's system-exclusive parameter message, byte for byte, from the controls as they stand. The
 * fixture fakes the handler's path for knob and toggle edits, shows a variation in a strip and
 * switches kits with the queue emptied. The tests then compare queued() or the sent messages after
 * a counted number of ticks. They also check that repeated edits of one control collapse to its
 * last value, that factory kits queue nothing, and how the kit save lamp blinks.
 */
#include "support/EditorFixture.h"

#include "model/Constants.h"

// The outgoing queue: one message per tick, and the parameter message of
// each edit, byte for byte, as the machine receives it.

using testSupport::bytesOf;

namespace
{
// Wraps the payload in a system-exclusive message; JUCE adds the 0xF0 and 0xF7 framing, so payload
// byte k lands at index k + 1 of bytesOf.
juce::MidiMessage sysEx (std::initializer_list<std::uint8_t> payload)
{
    const std::vector<std::uint8_t> bytes (payload);
    return juce::MidiMessage::createSysExMessage (bytes.data(), (int) bytes.size());
}

// Restores the device channel a test changed.
struct DeviceChannel
{
    // Sets the global output channel for the test's lifetime and puts the earlier value back on
    // destruction, so later tests see the default.
    explicit DeviceChannel (std::uint8_t channel) : saved (config::midiOutChannel.load()) { config::midiOutChannel = channel; }
    ~DeviceChannel() { config::midiOutChannel = saved; }
    std::uint8_t saved;
};

class OutgoingQueue : public testSupport::EditorFixture
{
protected:
    // Every test here needs the kit list and variations that loadLibrary fills in before any kit
    // or strip is touched.
    void SetUp() override
    {
        EditorFixture::SetUp();
        loadLibrary();
    }

    // The road of a knob edit as the handler takes it: the message is built
    // while the working copy still holds the old value, then the value is stored.
    void turn (CustomSlider& knob, double value)
    {
        // Without notification the slider's own listener stays silent, so the call below is the
        // only thing that queues a message for this edit.
        knob.setValue (value, juce::dontSendNotification);
        editor->sysExSendLowerRamData (&knob, false);
        knob.saveValueToDataModel();
    }

    // The same path for a toggle: state first, then the message, then the stored value.
    void click (CustomToggleButton& button, bool on)
    {
        button.setToggleState (on, juce::dontSendNotification);
        editor->sysExSendLowerRamData (&button, false);
        button.saveValueToDataModel();
    }

    // Points the strip of the given voice at that user variation; the false argument is kept
    // throughout wherever a strip is shown for editing.
    void show (int voice, int variation)
    {
        editor->updateInstrumentStrip (editor->userVariations[(size_t) voice][(size_t) variation].get(), false);
    }

    // Clearing the queue drops the kit switch's bank and program messages, so expectations hold
    // only what the edit itself queues.
    void selectUserKit (int index)
    {
        editor->setKit (editor->kitList[(size_t) index].get());
        clearQueue();
    }
};
} // namespace

TEST_F (OutgoingQueue, SendsOneMessagePerTickInQueueOrder)
{
    // The sixth payload byte carries i, so each message can be told apart when it is sent.
    for (std::uint8_t i = 1; i <= 3; ++i)
        editor->sysExQueue.push (sysEx ({ 0x31, 0x3E, 0x56, 0x00, 0x00, i, 0x00, 0x00 }));

    for (int i = 1; i <= 3; ++i)
    {
        tick();
        ASSERT_EQ (sent.size(), (size_t) i);
        // Index 6 is payload byte 5 once 0xF0 is in front, so this checks the messages leave in
        // push order.
        EXPECT_EQ (bytesOf (sent.back())[6], i);
        EXPECT_EQ (editor->sysExQueue.size(), (size_t) (3 - i));
    }

    // A tick with an empty queue sends nothing more.
    tick();
    EXPECT_EQ (sent.size(), 3u);
}

TEST_F (OutgoingQueue, WithoutAnOutputTheQueueDrainsUnsent)
{
    editor->midiOutput.reset();
    for (int i = 0; i < 3; ++i)
        editor->sysExQueue.push (juce::MidiMessage::programChange (1, i));

    // Two ticks remove two of the three messages even though nothing goes out, so draining keeps
    // the pace of one per tick.
    tick (2);
    EXPECT_EQ (editor->sysExQueue.size(), 1u);
    tick();
    EXPECT_TRUE (editor->sysExQueue.empty());
    EXPECT_TRUE (sent.empty());
}

TEST_F (OutgoingQueue, WhatWasQueuedBeforeAKnobEditIsSentFirstAndUnchanged)
{
    editor->setKit (editor->kitList[0].get());                                 // bank select, program change
    turn (editor->snareDecaySlider, 50);                                       // another knob's last value
    editor->updateInstrumentStrip (editor->userVariations[1][7].get(), true); // a variation message
    editor->sendKit (false);                                                   // the kit record
    // The kit switch, the other knob's value, the variation message and the kit record, in this
    // order, are what the knob edit must not reorder or alter.
    const auto before = queued();
    ASSERT_EQ (before.size(), 5u);
    EXPECT_EQ (before[0], (std::vector<int> { 0xB0, 0x20, 0x00 }));
    EXPECT_EQ (before[1], (std::vector<int> { 0xC0, 0x00 }));
    EXPECT_EQ (before[2], (std::vector<int> { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x12, 0x02, 0x00, 0x32, 0xF7 }));
    EXPECT_EQ (std::vector<int> (before[3].begin(), before[3].begin() + 7), (std::vector<int> { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x12, 0x2A }));
    EXPECT_EQ (std::vector<int> (before[4].begin(), before[4].begin() + 5), (std::vector<int> { 0xF0, 0x31, 0x3F, 0x56, 0x00 }));

    turn (editor->kickTuneSlider, 200);

    // Six ticks for six messages: the five queued before and the kick tune edit appended last.
    tick (6);
    auto expected = before;
    expected.push_back ({ 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x00, 0x01, 0x48, 0xF7 });
    std::vector<std::vector<int>> sentBytes;
    for (const auto& message : sent)
        sentBytes.push_back (bytesOf (message));
    EXPECT_EQ (sentBytes, expected);
    // The value reaches the edited copy only after the message was built, and it is marked dirty.
    EXPECT_EQ (editor->kickEdited.getTune(), 200);
    EXPECT_TRUE (editor->kickEdited.isDirty (instruments::Kick::tune));
}

TEST_F (OutgoingQueue, EachKnobSendsItsLastValueOnceHoweverTheEditsInterleave)
{
    selectUserKit (0);
    const std::vector<int> kickTune200 { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x00, 0x01, 0x48, 0xF7 };

    // A sweep between two ticks: one message, the last value.
    for (int value = 150; value <= 200; ++value)
        turn (editor->kickTuneSlider, value);
    // Fifty-one turns between ticks leave a single queued message holding the value 200, not one
    // per step.
    EXPECT_EQ (queued(), std::vector<std::vector<int>> { kickTune200 });
    // The second tick finds nothing left, which proves no older value stayed behind.
    tick (2);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (bytesOf (sent[0]), kickTune200);
    sent.clear();

    // Two knobs turned together between two ticks: each once, with its last value.
    for (int value : { 10, 20, 30, 40 })
    {
        turn (editor->kickTuneSlider, value);
        turn (editor->kickDecaySlider, value + 1);
    }
    // Eight turns alternate between two knobs; each knob keeps one slot holding its last value (40
    // and 41, seen as 0x28 and 0x29), and the third tick finds the queue empty.
    tick (3);
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (bytesOf (sent[0]), (std::vector<int> { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x00, 0x00, 0x28, 0xF7 }));
    EXPECT_EQ (bytesOf (sent[1]), (std::vector<int> { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x02, 0x00, 0x29, 0xF7 }));
}

TEST_F (OutgoingQueue, AKnobNotificationArrivingAfterAKitSwitchLeavesTheSelection)
{
    selectUserKit (0);

    // A wheel step or a controller: the value is shown, its notification is on its way.
    editor->kickTuneSlider.setValue (200, juce::sendNotificationAsync);
    // The asynchronous slider notification is still pending when the kit changes underneath it.
    editor->setKit (editor->kitList[5].get());
    // Running the message loop delivers the late notification after the switch has already loaded
    // the new kit's values.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // The late edit lands on kit 5's kick variation (5, address 45) with the
    // tune just loaded (238); the switch stays in front of it.
    ASSERT_EQ (editor->kickTuneSlider.getValue(), 238);
    const std::vector<std::vector<int>> expected { { 0xB0, 0x20, 0x00 },
                                                   { 0xC0, 0x05 },
                                                   { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x2D, 0x01, 0x6E, 0xF7 } };
    EXPECT_EQ (queued(), expected);
    tick (4);
    ASSERT_EQ (sent.size(), 3u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (bytesOf (sent[i]), expected[i]);
    // The late notification carried the value that was just loaded, so the strip holds no pending
    // edit.
    EXPECT_FALSE (editor->kickStrip.hasPendingChanges);
    EXPECT_EQ (editor->currentKit, editor->kitList[5].get());
}

TEST_F (OutgoingQueue, FlagsBytesComeFromTheControlsAsTheyStandAfterTheChange)
{
    selectUserKit (0);

    struct Case
    {
        const char* what;
        std::function<void()> edit;
        std::vector<int> expected;
    };

    const std::vector<Case> cases {
        { "hi-hat flags: variation 10, sample 2, source 1, reverse switched on last",
          [this] {
              show (4, 10);
              editor->hiHatVelocityButton.setToggleState (false, juce::dontSendNotification);
              editor->hiHatVelocityButton.saveValueToDataModel();
              turn (editor->hiHatSampleSlider, 2);
              turn (editor->hiHatSourceSlider, 1);
              turn (editor->hiHatReverseSlider, 1);
          },
          { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x2A, 0x7F, 0x00, 0x5E, 0xF7 } },
        { "LFO waveforms: variation 255, LFO 2 sync switched on last",
          [this] {
              show (9, 255);
              turn (editor->lfo1WaveformSlider, 3);
              turn (editor->lfo1SyncSlider, 1);
              turn (editor->lfo2WaveformSlider, 2);
              turn (editor->lfo2SyncSlider, 1);
          },
          { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x7D, 0x7F, 0x01, 0x2B, 0xF7 } },
        { "kick flags: Sem, EQ 5, velocity switched on last",
          [this] {
              show (0, 0);
              turn (editor->kickPitchScaleSlider, 1);
              turn (editor->kickEqSlider, 5);
              click (editor->kickVelocityButton, true);
          },
          { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x07, 0x01, 0x65, 0xF7 } },
        { "hi-hat LP cutoff writes position 9",
          [this] {
              show (4, 0);
              turn (editor->hiHatFilterLPCutoffSlider, 100);
          },
          { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x2A, 0x09, 0x00, 0x64, 0xF7 } },
    };

    // Each case starts from an empty queue, so only the last control's change shows, and that
    // single message carries the whole flags byte.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clearQueue();
        c.edit();
        EXPECT_EQ (queued(), std::vector<std::vector<int>> { c.expected });
    }
}

TEST_F (OutgoingQueue, AToggleEditSendsTheFlagsByteWithItsNewState)
{
    // Channel 10 appears as 0x09 in the fifth byte of the expected message.
    const DeviceChannel channel (10);
    selectUserKit (0);
    show (1, 3);
    // Sets up the detune and a cleared velocity flag so that the final click is the only change
    // the flags byte has to reflect.
    turn (editor->snareDetuneSlider, 160);
    click (editor->snareVelocityButton, false);

    click (editor->snareVelocityButton, true);

    const std::vector<std::vector<int>> expected { { 0xF0, 0x31, 0x3E, 0x56, 0x09, 0x12, 0x15, 0x01, 0x4A, 0xF7 } };
    EXPECT_EQ (queued(), expected);
    EXPECT_TRUE (editor->snareEdited.getVelocity());

    // The same byte when the knob is the control that changed.
    turn (editor->snareDetuneSlider, 150);
    turn (editor->snareDetuneSlider, 160);
    EXPECT_EQ (queued(), expected);
}

TEST_F (OutgoingQueue, AComponentThatIsNoParameterControlQueuesNothing)
{
    selectUserKit (0);
    editor->sysExQueue.push (juce::MidiMessage::programChange (1, 3));
    juce::Slider stranger;

    // Covers a null pointer, a slider outside the editor, and editor components that are not
    // parameter controls, each sent with both flag values.
    for (juce::Component* c : std::initializer_list<juce::Component*> { nullptr, &stranger, &editor->kickPlayButton,
                                                                        &editor->kitBankSlider, &editor->kitSaveButton,
                                                                        &editor->kickStrip })
    {
        editor->sysExSendLowerRamData (c, false);
        editor->sysExSendLowerRamData (c, true);
    }

    // Only the program change pushed by hand remains.
    EXPECT_EQ (queued(), (std::vector<std::vector<int>> { { 0xC0, 0x03 } }));
}

TEST_F (OutgoingQueue, AnEditIsAddressedToTheVariationTheStripShowsWhileItsQuestionIsOpen)
{
    selectUserKit (0);
    show (0, 5);

    // The box already shows the newly chosen number while the strip asks
    // whether to store its pending changes.
    editor->kickStrip.variationBox.setSelectedItemIndex (9, juce::dontSendNotification);
    // The address comes from the variation the strip still shows (5), not from the box's new index
    // 9: 5 * 9 + 0 gives 0x2D.
    turn (editor->kickTuneSlider, 200);

    // 5 * 9 + 0 = 45.
    EXPECT_EQ (queued(), (std::vector<std::vector<int>> { { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x2D, 0x01, 0x48, 0xF7 } }));
}

TEST_F (OutgoingQueue, NothingIsEverSentForAFactoryVariationOrKit)
{
    // For this kit, every step below must leave only the hand-pushed program change queued, the
    // data file at its old size, and the kit clean.
    editor->setKit (editor->kitList[768 + 17].get());
    clearQueue();
    const auto fileSize = editor->dataFile.getSize();

    editor->sysExQueue.push (juce::MidiMessage::programChange (1, 3));
    turn (editor->kickTuneSlider, 200);
    click (editor->snareVelocityButton, ! editor->snareVelocityButton.getToggleState());
    editor->updateInstrumentStrip (editor->romVariations[0][17].get(), true);
    editor->sendKit (true);
    editor->sendKit (false);

    EXPECT_EQ (queued(), (std::vector<std::vector<int>> { { 0xC0, 0x03 } }));
    EXPECT_EQ (editor->dataFile.getSize(), fileSize);
    EXPECT_FALSE (editor->currentKit->isDirty());
}

TEST_F (OutgoingQueue, KitSaveButtonBlinksOverEightTicksWhenTheKitBecomesPending)
{
    selectUserKit (0);
    // Changing the variation box and then sending the kit makes kit slot 0 pending, which turns
    // the lamp on and starts the blink.
    editor->kickStrip.variationBox.setSelectedItemIndex (3, juce::dontSendNotification);
    editor->sendKit (false);

    ASSERT_TRUE (editor->currentKit->isDirty (0));
    EXPECT_TRUE (editor->kitSaveButton.getToggleState());
    EXPECT_TRUE (editor->saveBlinkActive);

    std::vector<bool> lit;
    for (int i = 0; i < 8; ++i)
    {
        tick();
        lit.push_back (editor->kitSaveButton.getToggleState());
    }

    // Over eight ticks the lamp goes lit, dark, dark, lit, lit, dark, dark, lit; the blink then
    // ends lit, with its counter back at zero.
    EXPECT_EQ (lit, (std::vector<bool> { true, false, false, true, true, false, false, true }));
    EXPECT_FALSE (editor->saveBlinkActive);
    EXPECT_EQ (editor->saveBlinkCounter, 0);
}

TEST_F (OutgoingQueue, KitSaveLampShowsThePendingKitWhenEveryBlinkEnds)
{
    // Two keys of a kit name typed `gap` ticks apart; the lamp after each of
    // the 16 ticks from the first key ('#' lit, '.' dark). A key during a
    // blink neither restarts it nor puts it out of step; one after it starts
    // the next.
    struct Row
    {
        int gap;
        bool litAfterSecondKey;
        const char* lamp;
    };
    // For gaps 0 to 7 the second key falls inside the first blink, so the lamp keeps the single
    // blink and then stays lit; at gap 8 the blink is over and a second one runs.
    const Row rows[] {
        { 0, true, "#..##..#########" }, { 1, true, "#..##..#########" },  { 2, false, "#..##..#########" },
        { 3, false, "#..##..#########" }, { 4, true, "#..##..#########" }, { 5, true, "#..##..#########" },
        { 6, false, "#..##..#########" }, { 7, false, "#..##..#########" }, { 8, true, "#..##..##..##..#" },
    };

    selectUserKit (0);
    // setText with false raises no change message, so the handler is called by hand, as typing
    // would call it.
    auto type = [this] (const char* text)
    {
        editor->kitNameEditor.setText (text, false);
        editor->textEditorTextChanged (editor->kitNameEditor);
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("gap " + std::to_string (row.gap));
        type ("A");
        std::string lamp;
        for (int t = 1; t <= 16; ++t)
        {
            // With gap 0 the second key comes before the first tick; otherwise it comes after tick
            // gap, so litAfterSecondKey matches the lamp at that moment.
            if (t == row.gap + 1)
            {
                type ("AB");
                EXPECT_EQ (editor->kitSaveButton.getToggleState(), row.litAfterSecondKey);
            }
            tick();
            lamp += editor->kitSaveButton.getToggleState() ? '#' : '.';
        }
        EXPECT_EQ (lamp, row.lamp);
        EXPECT_FALSE (editor->saveBlinkActive);

        // Undoing the kit clears the pending name, so each row starts with the lamp off.
        editor->undoKit();
        EXPECT_FALSE (editor->kitSaveButton.getToggleState());
    }
}

TEST_F (OutgoingQueue, DoubleClickOnAnOffGridValueGivesTheStoredValueBack)
{
    selectUserKit (0);
    auto& stored = *editor->userVariations[1][3];
    stored.setParameter (instruments::Snare::detune, 100); // off the knob's steps of 16
    stored.save (nullptr);
    show (1, 3);
    auto& knob = editor->snareDetuneSlider;
    // The knob shows 96, its nearest step of 16, while the stored detune stays 100.
    ASSERT_EQ (knob.getValue(), 96);
    ASSERT_FALSE (editor->snareStrip.hasPendingChanges);

    // A synchronous notification marks the strip as pending, as a real turn would.
    knob.setValue (160, juce::sendNotificationSync);
    ASSERT_TRUE (editor->snareStrip.hasPendingChanges);
    clearQueue();

    // Double-clicking gives back the stored 100, not the shown 96, clears the detune's dirty mark
    // and the strip's pending state, and queues the flags byte once.
    editor->handleDoubleClick (&knob);

    EXPECT_EQ (knob.getValue(), 96);
    EXPECT_EQ (editor->snareEdited.getDetune(), 100);
    EXPECT_FALSE (editor->snareEdited.isDirty (instruments::Snare::detune));
    EXPECT_FALSE (editor->snareStrip.hasPendingChanges);
    // Variation 3's flags byte (address 0x915) with the stored detune.
    EXPECT_EQ (queued(), (std::vector<std::vector<int>> { { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x12, 0x15, 0x01, 0x46, 0xF7 } }));

    // A later edit of another knob and Save keep the stored 100.
    editor->snareDecaySlider.setValue (editor->snareDecaySlider.getValue() + 1, juce::sendNotificationSync);
    // Saving after an unrelated edit must not write the knob's rounded 96 over the stored detune.
    editor->saveInstrument (editor->snareStrip, true);
    EXPECT_EQ (stored.getParameter (instruments::Snare::detune), 100);
    EXPECT_EQ (editor->snareEdited.getDetune(), 100);
    EXPECT_FALSE (editor->snareStrip.hasPendingChanges);
}
