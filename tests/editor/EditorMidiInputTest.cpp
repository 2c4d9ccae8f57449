/*
 * Drives incoming MIDI through the whole editor: the fixture's deliver hands a message to the
 * editor, runUpdate applies what is pending on the test thread, and output records every message
 * sent on. The fixture's helpers select a strip with a left-button press, map a controller through
 * midiControl, and collect the note buttons that are lit. The tests cover note translation and
 * forwarding, relative and absolute controllers, learning from the input thread, kit state,
 * clamped channel settings and serialised sends.
 */
#include "support/EditorInputFixture.h"

#include <atomic>

// Incoming MIDI through the whole editor: each message comes from a thread of
// its own; the update runs on the test's (message) thread.
namespace
{

class EditorMidiInput : public testSupport::EditorInputFixture
{
protected:
    // A left-button press through handlePress is what makes a strip the selected one; controllers
    // act only on that strip, as NoSelectedStripNoMove shows.
    void selectStrip (InstrumentStripComponent& strip)
    {
        editor->handlePress (&strip, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    }

    // Learns the controller first, then sets its type; with the default, every test that omits the
    // type steps the knob relatively.
    void map (const juce::Identifier& voice, const juce::Identifier& property, int controller,
              MidiControlType type = MidiControlType::relative)
    {
        editor->midiControl->learnController (voice, property, controller);
        editor->midiControl->setCCType (voice, property, type);
    }

    // Keeps the order of getVoiceControls, and the tests compare against ordered vectors, so that
    // order matters.
    std::vector<juce::Component*> litNoteButtons() const
    {
        std::vector<juce::Component*> lit;
        for (const auto& info : editor->getVoiceControls())
            if (info.kind == MainComponent::VoiceControlInfo::Kind::noteButton
                && static_cast<juce::Button*> (info.component)->getToggleState())
                lit.push_back (info.component);
        return lit;
    }
};
} // namespace

TEST_F (EditorMidiInput, NotesOnTheDeviceChannelPlayAndLightTheirButtons)
{
    // Incoming note 60 goes out as note 36.
    editor->midiControl->learnNote (60, 36);

    deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 99));
    runUpdate();
    ASSERT_EQ (output->messages().size(), 1u);
    // 0x99 is a note-on on channel 10: the status is 0x90 | (10 - 1).
    EXPECT_EQ (bytes (output->messages()[0]), (std::vector<int> { 0x99, 36, 99 }));
    EXPECT_EQ (litNoteButtons(), (std::vector<juce::Component*> { &editor->kickPlayButton }));

    deliver (juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0));
    deliver (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 99));
    deliver (juce::MidiMessage::noteOn (1, 38, (juce::uint8) 99));
    runUpdate();
    // The count is three: the first note-on plus the two new note-ons. The note-off is not passed
    // on.
    EXPECT_EQ (output->messages().size(), 3u) << "no note-off goes on";
    EXPECT_EQ (litNoteButtons(), (std::vector<juce::Component*> { &editor->crashPlayButton }));

    // Routed to channel 4: passed on untranslated, nothing lights.
    setMidiSettings (10, 0, 5);
    deliver (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 99));
    runUpdate();
    // Routing value 5 gives 0x90 | (5 - 2) = 0x93, and the note keeps its number 36.
    EXPECT_EQ (bytes (output->messages().back()), (std::vector<int> { 0x93, 36, 99 }));
    EXPECT_FALSE (editor->kickPlayButton.getToggleState());
}

TEST_F (EditorMidiInput, RelativeAndAbsoluteControllersMoveTheSelectedStripsKnob)
{
    map ("snare", "decay", 20);
    selectStrip (editor->snareStrip);

    struct Step { int value; double expected; };
    editor->snareDecaySlider.setValue (100, juce::dontSendNotification);
    // Relative values above 64 step down by value - 128: 3 moves 100 to 103, 125 moves 103 back to
    // 100, 64 moves 100 down to 36, and 0 leaves it at 36.
    for (const auto& step : { Step { 3, 103 }, Step { 125, 100 }, Step { 64, 36 }, Step { 0, 36 } })
    {
        deliver (juce::MidiMessage::controllerEvent (1, 20, step.value));
        runUpdate();
        EXPECT_EQ (editor->snareDecaySlider.getValue(), step.expected) << step.value;
    }

    editor->midiControl->setCCType ("snare", "decay", MidiControlType::absolute);
    deliver (juce::MidiMessage::controllerEvent (1, 20, 64));
    runUpdate();
    // The absolute value is converted, not copied: 64 puts the knob at 129.
    EXPECT_EQ (editor->snareDecaySlider.getValue(), 129);

    // The same controller in another strip's map moves nothing here.
    map ("kick", "tune", 21);
    // The snare strip is still selected, so kick's controller 21 moves nothing on it.
    deliver (juce::MidiMessage::controllerEvent (1, 21, 127));
    runUpdate();
    EXPECT_EQ (editor->snareDecaySlider.getValue(), 129);
}

TEST_F (EditorMidiInput, TenStepsBeforeOneUpdateMoveTheKnobOnce)
{
    map ("kick", "tune", 20);
    selectStrip (editor->kickStrip);
    editor->kickTuneSlider.setValue (50, juce::dontSendNotification);

    for (int i = 0; i < 10; ++i)
        deliver (juce::MidiMessage::controllerEvent (1, 20, 1));
    runUpdate();

    // Ten steps of +1 delivered before one update move 50 only to 51. Pending steps do not add up
    // to ten.
    EXPECT_EQ (editor->kickTuneSlider.getValue(), 51);
}

TEST_F (EditorMidiInput, ControllerSwitchesAToggle)
{
    map ("snare", "velocity", 64);
    selectStrip (editor->snareStrip);
    editor->snareVelocityButton.setToggleState (false, juce::dontSendNotification);

    // The toggle flips on each message whatever the value: 0 turns it on from off, and 127 turns
    // it off again.
    deliver (juce::MidiMessage::controllerEvent (1, 64, 0));
    runUpdate();
    EXPECT_TRUE (editor->snareVelocityButton.getToggleState());

    deliver (juce::MidiMessage::controllerEvent (1, 64, 127));
    runUpdate();
    EXPECT_FALSE (editor->snareVelocityButton.getToggleState());
}

TEST_F (EditorMidiInput, NoSelectedStripNoMove)
{
    map ("kick", "tune", 20);
    editor->kickTuneSlider.setValue (50, juce::dontSendNotification);
    deliver (juce::MidiMessage::controllerEvent (1, 20, 5));
    runUpdate();
    EXPECT_EQ (editor->kickTuneSlider.getValue(), 50);
}

TEST_F (EditorMidiInput, LearnsAControllerForTheClickedKnobAndAppliesIt)
{
    editor->setMidiLearnMode (true);
    editor->snareDecaySlider.setValue (100, juce::dontSendNotification);
    selectStrip (editor->kickStrip);
    // In learn mode, a press on a knob makes it the learn target and selects the knob's strip,
    // here replacing the kick strip.
    editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

    EXPECT_EQ (editor->midiLearnTarget, &editor->snareDecaySlider);
    EXPECT_EQ (editor->selectedStrip, &editor->snareStrip);
    EXPECT_TRUE (editor->snareDecaySlider.isLearnTarget.load());
    EXPECT_TRUE (editor->snareStrip.selected);
    EXPECT_FALSE (editor->kickStrip.selected);

    // The message comes on channel 3, and learning still takes it.
    deliver (juce::MidiMessage::controllerEvent (3, 20, 5));
    runUpdate();
    EXPECT_EQ (editor->snareDecaySlider.mappedCC.load(), 20);
    EXPECT_TRUE (mapFileText().contains ("<decay cc=\"20\" type=\"0\"/>")) << mapFileText();
    // It is learned as type 0 and applied as a relative step: 100 + 5 = 105.
    EXPECT_EQ (editor->snareDecaySlider.getValue(), 105) << "learning also applies";

    // The tune takes the controller over; the decay's badge shows none.
    editor->handlePress (&editor->snareTuneSlider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (editor->snareDecaySlider.isLearnTarget.load());
    // No runUpdate is called here, so the mapping changes when the message is delivered.
    deliver (juce::MidiMessage::controllerEvent (3, 20, 0));
    EXPECT_EQ (editor->snareTuneSlider.mappedCC.load(), 20);
    EXPECT_EQ (editor->snareDecaySlider.mappedCC.load(), -1);
}

TEST_F (EditorMidiInput, LearningOnTheInputThreadLeavesTheMapFileToTheMessageThread)
{
    editor->setMidiLearnMode (true);
    editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    const auto before = mapFileText();

    // Two controllers turned together while learning, from the input thread.
    std::thread input ([this]
    {
        // Controllers 20 and 21 alternate. The last message, i = 399, is odd, so controller 21 is
        // the one learned last.
        for (int i = 0; i < 400; ++i)
            editor->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, 20 + i % 2, i & 0x7F));
    });
    input.join();

    EXPECT_EQ (editor->snareDecaySlider.mappedCC.load(), 21);
    EXPECT_EQ (mapFileText(), before) << "the input thread writes no file";

    runUpdate();
    EXPECT_TRUE (mapFileText().contains ("<decay cc=\"21\" type=\"0\"/>")) << mapFileText();
    // Only the final mapping is written. The earlier one for 20 does not remain in the file.
    EXPECT_FALSE (mapFileText().contains ("cc=\"20\"")) << mapFileText();

    // Written once for what was learned: an update with nothing new writes nothing.
    const auto mapFile = global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml");
    // Deleting the file shows whether a later update writes it again.
    ASSERT_TRUE (mapFile.deleteFile());
    deliver (juce::MidiMessage::controllerEvent (1, 21, 3));
    runUpdate();
    EXPECT_FALSE (mapFile.exists());
}

TEST_F (EditorMidiInput, LearnsANoteForTheClickedNoteButton)
{
    editor->setMidiLearnMode (true);
    editor->handlePress (&editor->kickPlayButton, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

    // A controller sent while a note button is the learn target is not mapped, as
    // getMappedProperty shows below.
    deliver (juce::MidiMessage::controllerEvent (1, 20, 1));
    deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 80));
    runUpdate();

    EXPECT_EQ (editor->kickPlayButton.mappedNote.load(), 60);
    // The map records the learned incoming note 60 with the kick's outgoing note 36. The note also
    // plays, so the button lights.
    EXPECT_TRUE (mapFileText().contains ("<play note60=\"36\"/>")) << mapFileText();
    EXPECT_EQ (editor->midiControl->getMappedProperty ("kick", 20), juce::Identifier());
    EXPECT_TRUE (editor->kickPlayButton.getToggleState());

    // Another note for the same button replaces it.
    deliver (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 80));
    // This is checked without an update. The new note replaces 60, which then translates to
    // itself.
    EXPECT_EQ (editor->kickPlayButton.mappedNote.load(), 62);
    EXPECT_EQ (editor->midiControl->translateNote (60), 60);
}

TEST_F (EditorMidiInput, ControllerIsNotAppliedOnceAFactoryKitIsCurrent)
{
    map ("kick", "tune", 20);
    selectStrip (editor->kickStrip);
    editor->kickTuneSlider.setValue (50, juce::dontSendNotification);

    deliver (juce::MidiMessage::controllerEvent (1, 20, 5));

    // The kit changes before the update runs.
    kits::Kit::VariationLists lists;
    for (size_t voice = 0; voice < lists.size(); ++voice)
        lists[voice] = &editor->romVariations[voice];
    // The kit is built over the ROM variation lists and made current between delivery and update.
    kits::Kit factoryKit (3, 0, true, lists);
    editor->currentKit = &factoryKit;

    runUpdate();
    EXPECT_EQ (editor->kickTuneSlider.getValue(), 50);
    // Nothing is queued for sending either.
    EXPECT_TRUE (editor->sysExQueue.empty());
    editor->currentKit = nullptr;
}

TEST_F (EditorMidiInput, NoKitNoControllers)
{
    editor->currentKit = nullptr;
    map ("kick", "tune", 20);
    selectStrip (editor->kickStrip);
    editor->kickTuneSlider.setValue (50, juce::dontSendNotification);
    deliver (juce::MidiMessage::controllerEvent (1, 20, 5));
    runUpdate();
    EXPECT_EQ (editor->kickTuneSlider.getValue(), 50);
}

TEST_F (EditorMidiInput, OneClampedDeviceChannelForRoutingAndComparisons)
{
    // No device channel stored yet: channel 1 is the device channel, for
    // incoming notes as for everything sent.
    setMidiSettings (0, 0, 0);
    // With the stored device channel 0 and filter 0, the note on channel 5 goes out as 0x90
    // (channel 1) and lights the kick button.
    deliver (juce::MidiMessage::noteOn (5, 36, (juce::uint8) 70));
    runUpdate();
    ASSERT_EQ (output->messages().size(), 1u);
    EXPECT_EQ (bytes (output->messages()[0]), (std::vector<int> { 0x90, 36, 70 }));
    EXPECT_TRUE (editor->kickPlayButton.getToggleState());

    // A routing above 17 acts as routing to the device channel.
    setMidiSettings (10, 0, 40);
    deliver (juce::MidiMessage::noteOn (5, 40, (juce::uint8) 70));
    // No update runs here, so forwarding happens on delivery. Routing 40 falls back to device
    // channel 10, giving 0x99.
    EXPECT_EQ (bytes (output->messages().back()), (std::vector<int> { 0x99, 40, 70 }));

    // A filter above 16 drops everything.
    setMidiSettings (10, 17, 1);
    output->clear();
    for (int channel = 1; channel <= 16; ++channel)
        deliver (juce::MidiMessage::noteOn (channel, 40, (juce::uint8) 70));
    // Filter 17 drops the clock as well as every channel message.
    deliver (juce::MidiMessage::midiClock());
    EXPECT_TRUE (output->messages().empty());
}

TEST_F (EditorMidiInput, InputThreadLearnsByFixedKeysWhileTheWorkingCopyIsReplaced)
{
    editor->setMidiLearnMode (true);
    // Makes kick tune the learn target before the input thread starts.
    editor->handlePress (&editor->kickTuneSlider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

    std::atomic<bool> done { false };
    std::thread input ([this, &done]
    {
        // Controllers 0 to 99 are learned in turn, so 99 is expected last.
        for (int controller = 0; controller < 100; ++controller)
            editor->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, controller, 1));
        done = true;
    });

    // Meanwhile the message thread loads other variations into the strip's
    // working copy, as a kit switch does.
    for (size_t i = 0; ! done; i = (i + 1) % 256)
        editor->kickEdited = *static_cast<instruments::Kick*> (editor->userVariations[0][i].get());
    input.join();

    // The map is read while the test holds editor->midiLock.
    const juce::ScopedLock lock (editor->midiLock);
    EXPECT_EQ (editor->midiControl->getMappedCC ("kick", "tune"), 99);
    EXPECT_EQ (editor->kickTuneSlider.mappedCC.load(), 99);
}

namespace
{
// Sends that stay a while inside the port, so unserialised ones would meet.
class EditorSends : public EditorMidiInput
{
protected:
    // Each send stays 20 microseconds in the port, so sends that were not serialised would
    // overlap.
    int sendDurationMicroseconds() const override { return 20; }
};
} // namespace

TEST_F (EditorSends, NeverTwoSendsInFlightAndNothingForwardedIsLostOrReordered)
{
    setMidiSettings (10, 0, 1); // controllers go on on their own channel
    constexpr int forwarded = 2000;
    constexpr int ticks = 300;

    std::thread input ([this]
    {
        // 2000 values on controller 7 form the sequence i & 0x7F that the order check below
        // compares against.
        for (int i = 0; i < forwarded; ++i)
            editor->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, 7, i & 0x7F));
    });

    for (int i = 0; i < ticks; ++i)
    {
        // Each tick adds two sends: the queued program change, sent by timerCallback, and one from
        // the button press and release.
        editor->sysExQueue.push (juce::MidiMessage::programChange (10, i & 0x7F));
        editor->timerCallback();
        editor->kickPlayButton.setState (juce::Button::buttonDown);
        editor->kickPlayButton.setState (juce::Button::buttonNormal);
    }
    input.join();

    // A value of 1 means no two sends were ever in flight at once.
    EXPECT_EQ (output->mostSendsAtOnce.load(), 1);
    const auto sent = output->messages();
    EXPECT_EQ (sent.size(), (size_t) (forwarded + 2 * ticks));

    int next = 0;
    // Only controllers are checked against the sequence, so the program changes and button sends
    // do not affect it.
    for (const auto& message : sent)
        if (message.isController())
            EXPECT_EQ (message.getControllerValue(), (next++) & 0x7F);
    EXPECT_EQ (next, forwarded);
}
