/*
 * Tests how buttons that derive from InstrumentParamControl bind to a voice strip's working copy
 * through KickStripFixture. Binding lets load, save and reset move values between the control and
 * that copy, and isDirty compares the copy with the stored values. A control finds its strip
 * through its parent chain: the voice strip itself or one sub-strip below it. Anywhere else the
 * control stays unbound and inert. The last tests check the MIDI fields of new controls and the
 * keys a MIDI thread reads while variations load.
 */
#include "ControlPaintSupport.h"
#include "KickStripFixture.h"

#include "controls/CustomButton.h"
#include "controls/CustomNoteButton.h"
#include "controls/CustomToggleButton.h"
#include "controls/InstrumentStripComponent.h"
#include "controls/StripComponent.h"
#include "midi/MidiControl.h"

#include <atomic>
#include <thread>

namespace
{
// Counts click callbacks, so the tests can check that reset notifies like a click and that an
// unbound control sends none.
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

using BindingTest = KickStripFixture;
} // namespace

TEST_F (BindingTest, ToggleStoresResetsAndReportsDirtyThroughTheWorkingCopy)
{
    CustomToggleButton velocity ("Velocity", false, instruments::Kick::velocity);
    strip.addAndMakeVisible (velocity);
    // Binding succeeds only because the button sits inside the voice strip, added just above.
    ASSERT_TRUE (bindVelocity (velocity));
    EXPECT_EQ (velocity.getLinkedInstrument(), &working);

    EXPECT_TRUE (velocity.getToggleState()); // toggle buttons start on
    // Loading replaces the initial on state with the working copy's value.
    velocity.loadValueFromDataModel (juce::dontSendNotification);
    EXPECT_FALSE (velocity.getToggleState());
    EXPECT_FALSE (velocity.isDirty());
    EXPECT_FALSE (strip.checkDirty());

    velocity.setToggleState (true, juce::dontSendNotification);
    velocity.saveValueToDataModel();
    EXPECT_TRUE (working.getVelocity());
    EXPECT_TRUE (velocity.isDirty());
    // One dirty control is enough for the strip to report itself dirty.
    EXPECT_TRUE (strip.checkDirty());

    ClickCounter counter;
    velocity.addListener (&counter);
    // Reset writes the stored value back and sends one click to listeners.
    velocity.resetValue (juce::sendNotificationSync);
    EXPECT_FALSE (working.getVelocity());
    EXPECT_FALSE (velocity.getToggleState());
    EXPECT_FALSE (velocity.isDirty());
    EXPECT_EQ (counter.clicks, 1);
    velocity.removeListener (&counter);
}

TEST_F (BindingTest, LedButtonShowsAnyNonZeroByteAsOnAndStoresOne)
{
    CustomButton tune ("Tune");
    strip.addAndMakeVisible (tune);
    ASSERT_TRUE (bindTune (tune));

    working.setTune (2);
    tune.loadValueFromDataModel (juce::dontSendNotification);
    EXPECT_TRUE (tune.getToggleState());
    // The button holds only on or off. Saving writes 1 for on, so a byte of 2 does not survive the
    // round trip.
    tune.saveValueToDataModel();
    EXPECT_EQ (working.getTune(), 1);
    EXPECT_TRUE (tune.isDirty()); // stored 200

    working.setTune (200);
    // Dirtiness compares the working copy's byte with the stored one, not with the button state:
    // the copy is back at 200, so the button is clean even though it still shows on.
    EXPECT_FALSE (tune.isDirty());
}

TEST_F (BindingTest, BindingReachesTheWorkingCopyThroughASubStrip)
{
    // A StripComponent given a parent strip acts as a sub-strip of it.
    StripComponent sub (&strip);
    CustomToggleButton velocity ("Velocity", false, instruments::Kick::velocity);
    sub.addAndMakeVisible (velocity);

    // The button is found by walking from its parent sub-strip up to the voice strip.
    EXPECT_EQ (velocity.getLinkedInstrumentStrip(), &strip);
    ASSERT_TRUE (bindVelocity (velocity));
    working.setVelocity (true);
    EXPECT_TRUE (velocity.isDirty());
    EXPECT_TRUE (strip.checkDirty());
}

TEST_F (BindingTest, ControlsFindTheirVoiceStripOneSubStripLevelDeep)
{
    StripComponent voiceSub (&strip);
    StripComponent kitStrip;
    StripComponent kitSub (&kitStrip);
    StripComponent subOfSub (&voiceSub);
    juce::Component plainParent;

    struct Case
    {
        const char* where;
        juce::Component* parent;
        InstrumentStripComponent* expected;
    };
    // Only the voice strip itself and a direct sub-strip of it count. A plain strip, its
    // sub-strips, a sub-strip two levels down, a plain component or no parent all give no strip.
    const Case cases[] = {
        { "voice strip", &strip, &strip },
        { "sub-strip of a voice strip", &voiceSub, &strip },
        { "kit strip", &kitStrip, nullptr },
        { "sub-strip of the kit strip", &kitSub, nullptr },
        { "sub-strip two levels down", &subOfSub, nullptr },
        { "plain component", &plainParent, nullptr },
        { "no parent", nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        CustomNoteButton note ("Play", 36);
        CustomToggleButton toggle ("Velocity");
        if (c.parent != nullptr)
        {
            // addChildComponent attaches without making the button visible; the lookup depends
            // only on the parent chain.
            c.parent->addChildComponent (note);
            c.parent->addChildComponent (toggle);
        }
        EXPECT_EQ (note.getLinkedInstrumentStrip(), c.expected) << c.where;
        EXPECT_EQ (toggle.getLinkedInstrumentStrip(), c.expected) << c.where;
        EXPECT_FALSE (note.isDirty()) << c.where;
        if (c.parent != nullptr)
        {
            c.parent->removeChildComponent (&note);
            c.parent->removeChildComponent (&toggle);
        }
    }
}

TEST_F (BindingTest, ControlOutsideAVoiceStripStaysUnboundAndDoesNothing)
{
    StripComponent kitStrip;
    CustomButton save ("Save");
    CustomToggleButton loose ("Loose");
    kitStrip.addAndMakeVisible (save);

    // One control sits in a plain strip and the other has no parent; both must stay unbound.
    for (auto* control : { static_cast<CustomButton*> (&save), static_cast<CustomButton*> (&loose) })
    {
        int calls = 0;
        // Binding fails, and the getter, setter and reset callbacks are never called; calls stays
        // 0 after load, save and reset as well.
        EXPECT_FALSE (control->initInstrumentBindings ([&] { ++calls; return (std::uint8_t) 1; },
                                                       [&] (std::uint8_t) { ++calls; },
                                                       [&] { ++calls; }));
        EXPECT_FALSE (control->isBound());

        ClickCounter counter;
        control->addListener (&counter);
        const bool before = control->getToggleState();
        control->loadValueFromDataModel (juce::sendNotificationSync);
        control->saveValueToDataModel();
        control->resetValue (juce::sendNotificationSync);
        EXPECT_EQ (control->getToggleState(), before);
        EXPECT_FALSE (control->isDirty());
        EXPECT_EQ (calls, 0);
        EXPECT_EQ (counter.clicks, 0);
        EXPECT_FALSE (control->getVoiceKey().isValid());
        EXPECT_FALSE (control->getPropertyKey().isValid());
        control->removeListener (&counter);
    }
}

TEST_F (BindingTest, NewControlsAreUnmappedAndRelative)
{
    CustomToggleButton toggle ("Velocity");
    CustomNoteButton note ("Play", 36);
    CustomButton led ("Save");

    for (InstrumentParamControl* control : { (InstrumentParamControl*) &toggle, (InstrumentParamControl*) &note, (InstrumentParamControl*) &led })
    {
        // A mapped CC of -1 marks a control with no controller mapping.
        EXPECT_EQ (control->mappedCC.load(), -1);
        EXPECT_EQ (control->ccType.load(), 0);
        EXPECT_FALSE (control->midiLearnActive.load());
        EXPECT_FALSE (control->isLearnTarget.load());
        EXPECT_FALSE (control->isBound());
    }
    EXPECT_EQ (note.mappedNote.load(), -1);
    // deviceNote keeps the note number passed to the constructor.
    EXPECT_EQ (note.deviceNote, 36);
    EXPECT_FALSE (led.isToggleable());
    EXPECT_TRUE (toggle.isToggleable());
    EXPECT_TRUE (toggle.getClickingTogglesState());
    EXPECT_EQ (led.getName(), "Save");
    EXPECT_EQ (led.getButtonText(), "Save");
}

// The keys the MIDI input thread reads come from the strip, fixed when it was
// built, not from the working copy that loading a variation overwrites.
TEST_F (BindingTest, VoiceAndPropertyKeysAreFixedAtConstruction)
{
    CustomToggleButton velocity ("Velocity", false, instruments::Kick::velocity);
    CustomNoteButton play ("Play", 36);
    strip.addAndMakeVisible (velocity);
    strip.addAndMakeVisible (play);
    ASSERT_TRUE (bindVelocity (velocity));

    // The strip's voice key is set when the strip is built.
    EXPECT_EQ (strip.voiceKey.toString(), "kick");
    EXPECT_EQ (velocity.getVoiceKey().toString(), "kick");
    EXPECT_EQ (velocity.getPropertyKey().toString(), "velocity");
    EXPECT_EQ (play.getPropertyKey().toString(), "tune"); // a note button keeps index 0

    // Renaming the working copy's node type, as loading a variation may do, leaves the strip's key
    // and the control's copied keys as they were.
    working.nodeType = juce::Identifier ("snare");
    EXPECT_EQ (strip.voiceKey.toString(), "kick");
    EXPECT_EQ (velocity.getVoiceKey().toString(), "kick");
    // Property indices outside the strip's table, here 11 and -1, give an invalid key instead of
    // failing.
    EXPECT_FALSE (strip.getPropertyKey (11).isValid());
    EXPECT_FALSE (strip.getPropertyKey (-1).isValid());
}

// Copying variations into the working copy on this thread while another
// thread hands over the MIDI map: the other thread reads only fixed keys.
TEST_F (BindingTest, MapHandOverRunsBesideVariationLoads)
{
    // A fresh, not yet existing temporary folder keeps this map file apart from any other.
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("strip-map", {}, false);
    ASSERT_TRUE (folder.createDirectory());
    const auto mapFile = folder.getChildFile ("Pelmoro_Midimap.xml");
    // The map sends controller 74, type 1, to the kick voice's velocity control.
    ASSERT_TRUE (mapFile.replaceWithText ("<midimap><kick><velocity cc=\"74\" type=\"1\"/></kick></midimap>"));
    MidiControl map (mapFile);

    CustomToggleButton velocity ("Velocity", false, instruments::Kick::velocity);
    strip.addAndMakeVisible (velocity);
    ASSERT_TRUE (bindVelocity (velocity));

    // The two threads must really overlap: keep loading variations until the
    // other thread has handed the map over many times (bounded in time).
    std::atomic<bool> stop { false };
    std::atomic<int> passes { 0 };
    // Hands the map to the strip over and over until told to stop, counting passes so the main
    // thread can see the two threads overlapped.
    std::thread midiThread ([&] {
        do
        {
            strip.updateMidiCCMap (map);
            ++passes;
        } while (! stop.load());
    });

    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    // Runs at least 2000 loads and keeps going until the other thread has done 200 passes. The
    // 5-second deadline stops the loop if that never happens.
    for (int i = 0; (i < 2000 || passes.load() < 200) && juce::Time::getMillisecondCounter() < deadline; ++i)
        instruments::assignVariation (working, variation (i % 2));

    // Stopping and joining before the checks keeps the thread from touching the strip once the
    // test starts to tear down.
    stop.store (true);
    midiThread.join();
    // After all the loads, the control still carries the mapping from the file.
    EXPECT_EQ (velocity.mappedCC.load(), 74);
    folder.deleteRecursively();
}
