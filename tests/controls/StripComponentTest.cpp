/*
 * Tests strip containers and the voice strip built on them. A StripComponent made with a parent
 * registers with it as a sub-strip without becoming its child. The parent's getInstrParamControls
 * lists its own parameter-control children first, then each sub-strip's controls in registration
 * order. saveToDataModel, checkDirty, setMidiLearnActive, the look-up by parameter name and the
 * MIDI map updates all follow that same list. RecordingControl logs each call so the order can be
 * checked; later tests cover the voice strip's variation box, its buttons and the painted title
 * band.
 */
#include "ControlPaintSupport.h"
#include "KickStripFixture.h"

#include "controls/CustomNoteButton.h"
#include "controls/CustomToggleButton.h"
#include "controls/InstrumentStripComponent.h"
#include "controls/StripComponent.h"
#include "midi/MidiControl.h"
#include "model/Constants.h"

#include <memory>

using namespace controlPaint;

namespace
{
// A parameter control that writes each operation it receives into a log.
class RecordingControl : public juce::Component,
                         public InstrumentParamControl
{
public:
    // The log is held by reference and shared by all controls of a test, so it must outlive them;
    // the fixture declares it before the controls.
    RecordingControl (const juce::String& name, juce::StringArray& logToUse) : juce::Component (name), log (logToUse) {}

    // It logs before it answers, so the log shows exactly where checkDirty stopped asking.
    bool isDirty() const override
    {
        log.add ("dirty " + getName());
        return dirty;
    }
    void loadValueFromDataModel (juce::NotificationType) override {}
    void saveValueToDataModel() override { log.add ("save " + getName()); }
    void resetValue (juce::NotificationType) override {}
    // Look-ups by parameter name need the control's voice strip; this finds it by walking up from
    // the control itself.
    InstrumentStripComponent* getLinkedInstrumentStrip() const override { return findVoiceStripOf (*this); }

    bool dirty = false;

private:
    juce::StringArray& log;
};

// A voice strip with two own controls and two sub-strips of two controls
// each. The children are added in an order that differs from their names'
// order, and the second sub-strip's controls are added before the first's.
class StripOrderTest : public KickStripFixture
{
protected:
    // The std::map iterates in name order, so the creation loop's order has no effect; only the
    // addAndMakeVisible calls below fix the order of the children.
    StripOrderTest()
    {
        for (auto* name : { "own-b", "own-a", "second-1", "second-0", "first-1", "first-0" })
            controls[name] = std::make_unique<RecordingControl> (name, log);

        strip.addAndMakeVisible (*controls["own-b"]);
        strip.addAndMakeVisible (strip.btnInit); // no parameter control: skipped (already a child; moves to the end)
        strip.addAndMakeVisible (*controls["own-a"]);
        second.addAndMakeVisible (*controls["second-1"]);
        second.addAndMakeVisible (*controls["second-0"]);
        first.addAndMakeVisible (*controls["first-1"]);
        first.addAndMakeVisible (*controls["first-0"]);
    }

    // The dynamic_cast relies on every control in these tests also being a juce::Component.
    juce::StringArray names (const std::vector<InstrumentParamControl*>& list)
    {
        juce::StringArray result;
        for (auto* control : list)
            result.add (dynamic_cast<juce::Component*> (control)->getName());
        return result;
    }

    juce::StringArray log;
    // first is built before second, so it registers first. Both are built after the strip, which
    // is in the base class, because a sub-strip registers with a strip that already exists.
    StripComponent first { &strip };
    StripComponent second { &strip };
    std::map<juce::String, std::unique_ptr<RecordingControl>> controls;
};

// Own children come in the order they were added (own-b before own-a), then first's controls, then
// second's. This holds even though second's controls were added before first's.
const juce::StringArray allInOrder { "own-b", "own-a", "first-1", "first-0", "second-1", "second-0" };

juce::StringArray prefixed (const juce::String& prefix, const juce::StringArray& names)
{
    juce::StringArray result;
    for (const auto& name : names)
        result.add (prefix + name);
    return result;
}
} // namespace

// Registering records the parent in parentStrip and appends to subStrips, but first still has no
// parent component.
TEST_F (StripOrderTest, SubStripsRegisterInConstructionOrder)
{
    EXPECT_EQ (first.parentStrip, &strip);
    ASSERT_EQ (strip.subStrips.size(), 2u);
    EXPECT_EQ (strip.subStrips[0], &first);
    EXPECT_EQ (strip.subStrips[1], &second);
    EXPECT_EQ (first.getParentComponent(), nullptr); // registering adds no child
}

TEST_F (StripOrderTest, ControlListHasOwnChildrenFirstThenSubStrips)
{
    EXPECT_EQ (names (strip.getInstrParamControls()), allInOrder);
    EXPECT_EQ (names (second.getInstrParamControls()), juce::StringArray ({ "second-1", "second-0" }));
}

TEST_F (StripOrderTest, SaveVisitsOwnChildrenFirstThenSubStrips)
{
    strip.saveToDataModel();
    EXPECT_EQ (log, prefixed ("save ", allInOrder));
}

// With nothing dirty, all six controls are asked. Marking first-0 dirty stops the check after the
// fourth control, and marking own-a dirty stops it after the second.
TEST_F (StripOrderTest, DirtyCheckStopsAtTheFirstDirtyControl)
{
    EXPECT_FALSE (strip.checkDirty());
    EXPECT_EQ (log, prefixed ("dirty ", allInOrder));

    log.clear();
    controls["first-0"]->dirty = true;
    EXPECT_TRUE (strip.checkDirty());
    EXPECT_EQ (log, prefixed ("dirty ", { "own-b", "own-a", "first-1", "first-0" }));

    log.clear();
    controls["own-a"]->dirty = true;
    EXPECT_TRUE (strip.checkDirty());
    EXPECT_EQ (log, prefixed ("dirty ", { "own-b", "own-a" }));
}

// The learn flag must reach every control, including those in sub-strips, and the strip, its
// sub-strips and their children are disabled until learn mode is turned off again.
TEST_F (StripOrderTest, LearnModeReachesEverySubStripAndDisablesWhileOn)
{
    strip.setMidiLearnActive (true);
    for (auto& [name, control] : controls)
        EXPECT_TRUE (control->midiLearnActive.load()) << name;
    EXPECT_FALSE (strip.isEnabled());
    EXPECT_FALSE (first.isEnabled());
    EXPECT_FALSE (controls["own-a"]->isEnabled());

    strip.setMidiLearnActive (false);
    for (auto& [name, control] : controls)
        EXPECT_FALSE (control->midiLearnActive.load()) << name;
    EXPECT_TRUE (strip.isEnabled());
    EXPECT_TRUE (second.isEnabled());
}

// own-b is found because own children come before sub-strips in the list. A name that matches no
// parameter, or an empty name, gives nullptr.
TEST_F (StripOrderTest, PropertyLookUpPrefersTheEarlierControl)
{
    // own-b and first-1 both stand for parameter 3 ("decay").
    controls["own-b"]->paramIndex = 3;
    controls["first-1"]->paramIndex = 3;
    controls["second-0"]->paramIndex = instruments::Kick::velocity;
    controls["own-a"]->paramIndex = 5;
    controls["first-0"]->paramIndex = 6;
    controls["second-1"]->paramIndex = 7;

    EXPECT_EQ (strip.getInstrParamControl ("decay"), controls["own-b"].get());
    EXPECT_EQ (strip.getInstrParamControl ("velocity"), controls["second-0"].get());
    EXPECT_EQ (strip.getInstrParamControl ("noSuchThing"), nullptr);
    EXPECT_EQ (strip.getInstrParamControl (""), nullptr);
}

//==============================================================================
namespace
{
class StripMapTest : public KickStripFixture
{
protected:
    // Each test gets a fresh, not yet existing folder in the temp directory; if it cannot be
    // created, ASSERT_TRUE stops the test before it runs.
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("strip-test", {}, false);
        ASSERT_TRUE (folder.createDirectory());
    }
    void TearDown() override { folder.deleteRecursively(); }

    // EXPECT_TRUE is used instead of ASSERT_TRUE because gtest assertions that abort cannot be
    // used in a function that returns a value. A failed write is still reported, and MidiControl
    // then reads whatever the file holds.
    std::unique_ptr<MidiControl> mapWith (const juce::String& text)
    {
        const auto file = folder.getChildFile ("Pelmoro_Midimap.xml");
        EXPECT_TRUE (file.replaceWithText (text));
        return std::make_unique<MidiControl> (file);
    }

    juce::File folder;
};
} // namespace

TEST_F (StripMapTest, ControllerNumbersReachControlsOfSubStripsAndLeaveTheTypes)
{
    // velocity's mapped number comes through the sub-strip. Its ccType stays 0 although the map
    // says 1, so only controller numbers are updated. decay's 99 becomes -1 because the map has no
    // decay entry, and the note button takes tune's 20 because it stands for parameter 0.
    const auto map = mapWith ("<midimap><kick><velocity cc=\"74\" type=\"1\"/><tune cc=\"20\" type=\"0\"/></kick></midimap>");

    StripComponent sub (&strip);
    CustomToggleButton velocity ("Velocity", false, instruments::Kick::velocity);
    CustomToggleButton decay ("Decay", false, instruments::Kick::decay);
    CustomNoteButton play ("Play", 36);
    sub.addAndMakeVisible (velocity);
    strip.addAndMakeVisible (decay);
    strip.addAndMakeVisible (play);
    decay.mappedCC = 99;
    velocity.ccType = 0;

    strip.updateMidiCCMap (*map);
    EXPECT_EQ (velocity.mappedCC.load(), 74);
    EXPECT_EQ (velocity.ccType.load(), 0); // not touched
    EXPECT_EQ (decay.mappedCC.load(), -1);
    EXPECT_EQ (play.mappedCC.load(), 20); // a note button stands for parameter 0

    EXPECT_EQ (strip.getInstrParamControl ("velocity"), &velocity);
    EXPECT_EQ (strip.getInstrParamControl ("decay"), &decay);
}

TEST_F (StripMapTest, NoteNumbersTakeTheSmallestIncomingNote)
{
    // Each attribute noteN="M" routes incoming note N to the button for note M. Button 42 is
    // reached from 50 and 38 and takes the smaller, 38. Button 44 has no entry, so its 10 becomes
    // -1. An empty map then clears every mapping.
    const auto map = mapWith ("<midimap><play note50=\"42\" note38=\"42\" note60=\"36\"/></midimap>");

    StripComponent sub (&strip);
    CustomNoteButton closed ("Closed", 42);
    CustomNoteButton pedal ("Pedal", 44);
    CustomNoteButton play ("Play", 36);
    sub.addAndMakeVisible (closed);
    sub.addAndMakeVisible (pedal);
    strip.addAndMakeVisible (play);
    pedal.mappedNote = 10;

    strip.updateMidiNoteMap (*map);
    EXPECT_EQ (closed.mappedNote.load(), 38);
    EXPECT_EQ (pedal.mappedNote.load(), -1);
    EXPECT_EQ (play.mappedNote.load(), 60);

    strip.updateMidiNoteMap (*mapWith ("<midimap/>"));
    EXPECT_EQ (closed.mappedNote.load(), -1);
}

// Controls outside any voice strip have no voice: the look-ups skip them
// instead of following a null strip.
TEST_F (StripMapTest, KitStripControlsAreSkippedByTheLookUps)
{
    const auto map = mapWith ("<midimap><kick><tune cc=\"20\" type=\"0\"/></kick></midimap>");
    StripComponent kitStrip;
    CustomButton save ("Save");
    CustomNoteButton note ("Play", 36);
    kitStrip.addAndMakeVisible (save);
    kitStrip.addAndMakeVisible (note);

    EXPECT_EQ (kitStrip.getInstrParamControl ("tune"), nullptr);
    kitStrip.updateMidiCCMap (*map);
    EXPECT_EQ (save.mappedCC.load(), -1);
    EXPECT_EQ (note.mappedCC.load(), -1);
    EXPECT_EQ (kitStrip.getInstrParamControls().size(), 2u);
    EXPECT_FALSE (kitStrip.checkDirty());
    kitStrip.saveToDataModel();
}

//==============================================================================
using VoiceStripTest = KickStripFixture;

// The box lists 256 variations as three-digit zero-padded text, with item IDs one above their
// index, and starts with nothing selected. Redo is enabled but hidden; it shares Undo's place, as
// the next test shows.
TEST_F (VoiceStripTest, NewStripShowsNoVariationAndOnlyInitUsable)
{
    EXPECT_EQ (strip.getTitle(), "Kick");
    EXPECT_EQ (strip.parentStrip, nullptr);
    EXPECT_EQ (strip.variationBox.getNumItems(), 256);
    EXPECT_EQ (strip.variationBox.getItemText (0), "000");
    EXPECT_EQ (strip.variationBox.getItemText (7), "007");
    EXPECT_EQ (strip.variationBox.getItemText (255), "255");
    EXPECT_EQ (strip.variationBox.getItemId (255), 256);
    EXPECT_EQ (strip.variationBox.getSelectedItemIndex(), -1);
    EXPECT_EQ (strip.variationBox.getText(), "");
    EXPECT_EQ (strip.variationBox.lastSelectedIndex, -1);
    EXPECT_EQ (strip.variationBox.getTooltip(), "Variation");

    EXPECT_TRUE (strip.btnInit.isEnabled());
    EXPECT_FALSE (strip.btnSave.isEnabled());
    EXPECT_FALSE (strip.btnUndo.isEnabled());
    EXPECT_TRUE (strip.btnUndo.isVisible());
    EXPECT_TRUE (strip.btnRedo.isEnabled());
    EXPECT_FALSE (strip.btnRedo.isVisible());
    EXPECT_FALSE (strip.hasPendingChanges);
    EXPECT_EQ (strip.variations, &variations);
    EXPECT_EQ (strip.editedInstrument, &working);
    EXPECT_EQ (strip.snapshotInstrument, &snapshot);

    const std::tuple<StripButton*, const char*, const char*> buttons[] = {
        { &strip.btnInit, "btnInit", "Init" }, { &strip.btnSave, "btnSave", "Save" },
        { &strip.btnUndo, "btnUndo", "Undo" }, { &strip.btnRedo, "btnRedo", "Redo" },
    };
    for (const auto& [button, name, tip] : buttons)
    {
        EXPECT_EQ (button->getName(), name);
        EXPECT_EQ (button->getTooltip(), tip);
        EXPECT_EQ (button->getParentComponent(), &strip);
    }
}

// The bounds must not change with the strip's size: a 70 by 19 box at the origin and 16-pixel
// buttons at y 26, stepped 22 apart from x 5, with Redo on top of Undo.
TEST_F (VoiceStripTest, BoxAndButtonsKeepTheirPlacesWhateverTheSize)
{
    for (auto size : { std::pair (400, 200), std::pair (90, 60) })
    {
        strip.setSize (size.first, size.second);
        EXPECT_EQ (strip.variationBox.getBounds(), juce::Rectangle<int> (0, 0, 70, 19));
        EXPECT_EQ (strip.btnInit.getBounds(), juce::Rectangle<int> (5, 26, 16, 16));
        EXPECT_EQ (strip.btnSave.getBounds(), juce::Rectangle<int> (27, 26, 16, 16));
        EXPECT_EQ (strip.btnUndo.getBounds(), juce::Rectangle<int> (49, 26, 16, 16));
        EXPECT_EQ (strip.btnRedo.getBounds(), juce::Rectangle<int> (49, 26, 16, 16));
    }
}

// Between 30 and 226 inked pixels out of 256 means the icon is drawn but is not a filled square.
TEST_F (VoiceStripTest, IconsAreOutlinesInsideTheirViewBox)
{
    for (auto* button : { &strip.btnInit, &strip.btnSave, &strip.btnUndo, &strip.btnRedo })
    {
        button->setSize (16, 16);
        const auto image = paintButton (*button, false, false);
        const int ink = countInk (image, image.getBounds());
        EXPECT_GT (ink, 30) << button->getName();
        EXPECT_LT (ink, 16 * 16 - 30) << button->getName(); // an outline, not a filled block
    }
}

// Disabling spares note buttons at every level. Once changes are pending, Save and Undo stay
// enabled, Undo is shown again and Redo is hidden, while Init stays disabled.
TEST_F (VoiceStripTest, DisablingControlsKeepsNoteButtonsPlayable)
{
    StripComponent sub (&strip);
    CustomToggleButton velocity ("Velocity");
    CustomNoteButton play ("Play", 36);
    CustomToggleButton subToggle ("Reverse");
    CustomNoteButton subNote ("Closed", 42);
    strip.addAndMakeVisible (velocity);
    strip.addAndMakeVisible (play);
    sub.addAndMakeVisible (subToggle);
    sub.addAndMakeVisible (subNote);

    strip.setControlsEnabled (false);
    EXPECT_TRUE (play.isEnabled());
    EXPECT_TRUE (subNote.isEnabled());
    EXPECT_FALSE (velocity.isEnabled());
    EXPECT_FALSE (subToggle.isEnabled());
    EXPECT_FALSE (strip.variationBox.isEnabled());
    EXPECT_FALSE (strip.btnInit.isEnabled());
    EXPECT_FALSE (strip.btnSave.isEnabled());
    EXPECT_FALSE (strip.btnUndo.isEnabled());
    EXPECT_FALSE (strip.btnRedo.isVisible());

    strip.btnUndo.setVisible (false);
    strip.btnRedo.setVisible (true);
    strip.hasPendingChanges = true;
    strip.setControlsEnabled (false);
    EXPECT_TRUE (strip.btnSave.isEnabled());
    EXPECT_TRUE (strip.btnUndo.isEnabled());
    EXPECT_TRUE (strip.btnUndo.isVisible());
    EXPECT_FALSE (strip.btnRedo.isVisible());
    EXPECT_FALSE (strip.btnInit.isEnabled());

    strip.setControlsEnabled (true);
    EXPECT_TRUE (velocity.isEnabled());
    EXPECT_TRUE (subToggle.isEnabled());
    EXPECT_TRUE (strip.variationBox.isEnabled());
    EXPECT_TRUE (strip.btnInit.isEnabled());
}

// A program change records its index. restoreLastSelected undoes a later user choice made without
// notification, and after selectByProgram (-1) it restores no selection.
TEST_F (VoiceStripTest, VariationBoxGoesBackToTheLastProgramSelection)
{
    strip.variationBox.selectByProgram (5);
    EXPECT_EQ (strip.variationBox.lastSelectedIndex, 5);
    strip.variationBox.setSelectedItemIndex (9, juce::dontSendNotification); // the user's choice
    strip.variationBox.restoreLastSelected();
    EXPECT_EQ (strip.variationBox.getSelectedItemIndex(), 5);
    EXPECT_EQ (strip.variationBox.getText(), "005");

    strip.variationBox.selectByProgram (-1);
    strip.variationBox.restoreLastSelected();
    EXPECT_EQ (strip.variationBox.getSelectedItemIndex(), -1);
}

//==============================================================================
TEST (StripDrawing, BandAndTitleSitAtTheBottom)
{
    // The 80-pixel-high strip puts its 32-pixel band at y 48. Edge rows are blended, so only a
    // tolerance is checked there, while inner pixels must be exact. The 16-pixel corner radius
    // leaves (0, 48) and (919, 79) in the background colour.
    StripComponent strip;
    strip.setTitle ("Kit");
    strip.setSize (920, 80);
    const auto image = paint (strip);

    // Band (0, 48, 920, 32) with corners rounded by 16.
    EXPECT_TRUE (closeTo (image.getPixelAt (460, 48), constants::dadOrange, 10));
    EXPECT_TRUE (closeTo (image.getPixelAt (460, 79), constants::dadOrange, 10));
    EXPECT_EQ (image.getPixelAt (460, 60), constants::dadOrange);
    EXPECT_EQ (image.getPixelAt (918, 64), constants::dadOrange);
    EXPECT_EQ (image.getPixelAt (460, 47), background);
    EXPECT_EQ (image.getPixelAt (0, 48), background);
    EXPECT_EQ (image.getPixelAt (919, 79), background);

    // Draws what the strip should look like: the same band, then the title left-aligned in the box
    // (10, 48, 80, 32) with the given font at height 20; the selected strip uses the bold font.
    const auto expected = [] (const char* title, const juce::Font& base) {
        juce::Image reference (juce::Image::ARGB, 920, 80, true);
        juce::Graphics g (reference);
        g.fillAll (background);
        g.setColour (constants::dadOrange);
        g.fillRoundedRectangle (0.0f, 48.0f, 920.0f, 32.0f, 16.0f);
        auto font = base;
        font.setHeight (20.0f);
        g.setColour (juce::Colours::black);
        g.setFont (font);
        g.drawText (title, juce::Rectangle<int> (10, 48, 80, 32), juce::Justification::left, true);
        return reference;
    };

    EXPECT_TRUE (sameIn (image, expected ("Kit", CustomLookAndFeel::getCustomFontRegular()), image.getBounds()));
    strip.selected = true;
    EXPECT_TRUE (sameIn (paint (strip), expected ("Kit", CustomLookAndFeel::getCustomFontBold()), image.getBounds()));

    // A long title stops (with an ellipsis) inside its 80 pixels.
    strip.selected = false;
    strip.setTitle ("A title far too long for the band");
    const auto longTitle = paint (strip);
    // All 200 × 28 = 5600 pixels right of the title box stay band orange, so the long title never
    // draws past its 80 pixels.
    EXPECT_EQ (countColour (longTitle, { 90, 50, 200, 28 }, constants::dadOrange), 200 * 28);
    EXPECT_GT (countColour (longTitle, { 10, 48, 80, 32 }, juce::Colours::black), 0);
}
