/*
 * Drives the LED-style buttons, the MIDI badge helpers and the strip buttons through their
 * paintButton calls and compares the images with pictures redrawn by hand, either pixel by pixel
 * or with sameIn. Most expectations are fixed coordinates for a 70 x 100 button, so any layout
 * change shows up as a pixel mismatch. To check a caption, a button with an empty caption is
 * painted first, and expectedCaption draws the expected text onto a copy of that picture.
 * Learn-mode badges are checked the same way: the button is painted with midiLearnActive off, the
 * badge is drawn over it by hand, and midiLearnActive is switched back on before the comparison.
 */
#include "ControlPaintSupport.h"
#include "TestSupport.h"
#include "KickStripFixture.h"

#include "controls/CustomButton.h"
#include "controls/CustomNoteButton.h"
#include "controls/CustomToggleButton.h"
#include "controls/MidiBadge.h"
#include "controls/StripButton.h"
#include "controls/StripComponent.h"
#include "model/Constants.h"

using namespace controlPaint;

namespace
{
// Takes the font by value, so only the returned copy gets the new height and the custom fonts from
// CustomLookAndFeel are left as they were.
juce::Font fontAt (juce::Font font, float height)
{
    font.setHeight (height);
    return font;
}

// Every caption test expects the custom font at height 14, regular or bold, and bold appears only
// while the bound parameter is dirty.
juce::Font regular14() { return fontAt (CustomLookAndFeel::getCustomFontRegular(), 14.0f); }
juce::Font bold14() { return fontAt (CustomLookAndFeel::getCustomFontBold(), 14.0f); }
} // namespace

TEST (LedButtonDrawing, LampSquareAndClickAreaFollowTheButtonSize)
{
    // One row per button size: the float lamp rectangle expected from getLedArea, and the integer
    // ledBounds expected after painting.
    struct Case
    {
        int w, h;
        juce::Rectangle<float> led;
        juce::Rectangle<int> bounds;
    };
    // At 70 wide the lamp is 28 square at x 21, since (70 - 28) / 2 = 21, and at 40 wide it is 16
    // square at x 12 = (40 - 16) / 2. The 71 row expects the same values as 70, so the odd pixel
    // moves neither x nor the bounds. The float y values 34.2 and 39.9 become 34 and 40 in
    // ledBounds.
    const Case cases[] = {
        { 70, 100, { 21.0f, 34.2f, 28.0f, 28.0f }, { 21, 34, 28, 28 } },
        { 71, 100, { 21.0f, 34.2f, 28.0f, 28.0f }, { 21, 34, 28, 28 } },
        { 40, 100, { 12.0f, 39.9f, 16.0f, 16.0f }, { 12, 40, 16, 16 } },
    };

    for (const auto& c : cases)
    {
        const auto led = CustomButton::getLedArea (c.w, c.h);
        EXPECT_FLOAT_EQ (led.getX(), c.led.getX()) << c.w;
        EXPECT_NEAR (led.getY(), c.led.getY(), 1.0e-4) << c.w;
        EXPECT_FLOAT_EQ (led.getWidth(), c.led.getWidth()) << c.w;

        CustomButton button ("Save");
        button.setSize (c.w, c.h);
        // ledBounds starts empty and only painting fills it, and hitTest reads it, so the centre
        // of a button that was never painted is refused.
        EXPECT_TRUE (button.ledBounds.isEmpty());
        EXPECT_FALSE (button.hitTest (c.w / 2, c.h / 2)); // no clicks before the first paint
        paintButton (button, false, false);
        EXPECT_EQ (button.ledBounds, c.bounds) << c.w;
    }
}

TEST (LedButtonDrawing, OnlyTheLampTakesClicks)
{
    StripComponent strip;
    strip.setBounds (0, 0, 200, 200);
    strip.setVisible (true);
    CustomToggleButton toggle ("Velocity");
    strip.addAndMakeVisible (toggle);
    toggle.setBounds (10, 10, 70, 100);
    paint (strip);

    // Corners of ledBounds (21, 34, 28, 28) are in, the next pixels out.
    EXPECT_TRUE (toggle.hitTest (21, 34));
    // (48, 61) is the last pixel inside, at 21 + 28 - 1 and 34 + 28 - 1, because the right and
    // bottom edges of ledBounds are exclusive.
    EXPECT_TRUE (toggle.hitTest (48, 61));
    EXPECT_FALSE (toggle.hitTest (49, 61));
    EXPECT_FALSE (toggle.hitTest (48, 62));
    EXPECT_FALSE (toggle.hitTest (20, 40));

    // The button sits at (10, 10) in the strip, and getComponentAt consults hitTest. Only the lamp
    // point (35, 48) in button coordinates therefore reaches the toggle; the caption point and the
    // corner fall through to the strip.
    EXPECT_EQ (strip.getComponentAt (10 + 35, 10 + 48), &toggle);
    EXPECT_EQ (strip.getComponentAt (10 + 35, 10 + 70), &strip); // the caption
    EXPECT_EQ (strip.getComponentAt (10 + 5, 10 + 5), &strip);

    // A CustomToggleButton built from just a caption starts switched on.
    ASSERT_TRUE (toggle.getToggleState());
    toggle.triggerClick();
    // triggerClick goes through the message loop, so the state has to be polled with
    // pumpMessagesUntil rather than read at once.
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return ! toggle.getToggleState(); }));
}

// The lamp lights from the toggle state or from the down flag, never from hover, and its top row
// at y 34 is drawn in dadLightGrey whether it is on or off.
TEST (LedButtonDrawing, LampColoursOffOnAndPressed)
{
    CustomToggleButton toggle ("Velocity");
    toggle.setSize (70, 100);
    // LED square (21, 34.2, 28, 28): centre (35, 48.2).
    const auto on = paintButton (toggle, false, false);
    EXPECT_EQ (on.getPixelAt (35, 48), constants::dadRedLight);
    EXPECT_TRUE (closeTo (on.getPixelAt (22, 48), constants::dadRed, 10)); // the inner ring, 1 in from the rim
    EXPECT_EQ (on.getPixelAt (35, 34), constants::dadLightGrey); // the outline on the rim

    toggle.setToggleState (false, juce::dontSendNotification);
    const auto off = paintButton (toggle, false, false);
    EXPECT_EQ (off.getPixelAt (35, 48), constants::dadRed);
    EXPECT_EQ (off.getPixelAt (25, 48), constants::dadRed);
    EXPECT_EQ (off.getPixelAt (35, 34), constants::dadLightGrey);

    // The down flag alone lights the lamp: the toggle is off here, yet the centre is dadRedLight.
    EXPECT_EQ (paintButton (toggle, false, true).getPixelAt (35, 48), constants::dadRedLight); // pressed
    EXPECT_TRUE (sameIn (paintButton (toggle, true, false), off, off.getBounds())); // hovering changes nothing
}

// After bindVelocity, the button's dirty state follows working's velocity, as the badge test below
// asserts through isDirty.
TEST_F (KickStripFixture, CaptionTurnsBoldWhileTheParameterIsDirty)
{
    CustomToggleButton velocity ("Velocity", false, instruments::Kick::velocity);
    CustomToggleButton blank ("");
    strip.addAndMakeVisible (velocity);
    velocity.setSize (70, 100);
    blank.setSize (70, 100);
    ASSERT_TRUE (bindVelocity (velocity));
    // The blank button paints the same lamp with no text, and that picture is the base onto which
    // expectedCaption draws each expected caption.
    const auto lamp = paintButton (blank, false, false);
    const auto all = lamp.getBounds();
    // The caption band is the 18 rows from y 62 to 79 across the full width, and expectedCaption
    // centres the text in it.
    EXPECT_EQ (controlCaption::getArea (70, 100), juce::Rectangle<int> (0, 62, 70, 18));

    EXPECT_TRUE (sameIn (paintButton (velocity, false, false), expectedCaption (lamp, "Velocity", regular14(), juce::Colours::black), all));

    // Setting velocity on makes the parameter dirty, so the caption turns bold14 while the lamp
    // stays the same.
    working.setVelocity (true);
    EXPECT_TRUE (sameIn (paintButton (velocity, false, false), expectedCaption (lamp, "Velocity", bold14(), juce::Colours::black), all));

    // resetVelocity clears the dirty state, and the caption returns to the regular font.
    working.resetVelocity();
    EXPECT_TRUE (sameIn (paintButton (velocity, false, false), expectedCaption (lamp, "Velocity", regular14(), juce::Colours::black), all));
}

TEST_F (KickStripFixture, CaptionsOfADisabledStripAreGrey)
{
    // sub is built with &strip but is not added to it, so each of the two must be disabled
    // separately.
    StripComponent sub (&strip);
    CustomToggleButton velocity ("Velocity", false, instruments::Kick::velocity);
    CustomNoteButton play ("Play", 36);
    CustomToggleButton blankToggle ("");
    CustomNoteButton blankNote ("", 36);
    strip.addAndMakeVisible (velocity);
    sub.addAndMakeVisible (play);
    for (auto* b : { (juce::Component*) &velocity, (juce::Component*) &play, (juce::Component*) &blankToggle, (juce::Component*) &blankNote })
        b->setSize (70, 100);
    const auto toggleLamp = paintButton (blankToggle, false, false);
    const auto noteLamp = paintButton (blankNote, false, false);
    const auto all = toggleLamp.getBounds();

    // As while learning, each strip disabled (a sub-strip is no child of its
    // voice strip); the controls themselves stay enabled.
    strip.setEnabled (false);
    sub.setEnabled (false);
    // isEnabled reports false because an ancestor is disabled, and that alone turns the caption
    // grey.
    EXPECT_FALSE (velocity.isEnabled());
    EXPECT_FALSE (play.isEnabled());
    EXPECT_TRUE (sameIn (paintButton (velocity, false, false), expectedCaption (toggleLamp, "Velocity", regular14(), juce::Colours::grey), all));
    EXPECT_TRUE (sameIn (paintButton (play, false, false), expectedCaption (noteLamp, "Play", regular14(), juce::Colours::grey), all));

    strip.setEnabled (true);
    sub.setEnabled (true);
    EXPECT_TRUE (sameIn (paintButton (play, false, false), expectedCaption (noteLamp, "Play", regular14(), juce::Colours::black), all));
    EXPECT_TRUE (sameIn (paintButton (velocity, false, false), expectedCaption (toggleLamp, "Velocity", regular14(), juce::Colours::black), all));
}

TEST (MidiBadgeDrawing, NoteNames)
{
    // Note 0 is C-2, and every 12 notes raise the octave by one. For example, 60 is 5 octaves up,
    // giving C3, and 127 is 10 octaves and 7 semitones up, giving G8. Any value outside 0 to 127
    // gives an empty name.
    const std::pair<int, const char*> cases[] = {
        { 0, "C-2" }, { 11, "B-2" }, { 23, "B-1" }, { 24, "C0" }, { 36, "C1" }, { 37, "C#1" }, { 39, "D#1" },
        { 40, "E1" }, { 41, "F1" }, { 42, "F#1" }, { 43, "G1" }, { 44, "G#1" }, { 46, "A#1" }, { 49, "C#2" },
        { 52, "E2" }, { 60, "C3" }, { 127, "G8" }, { -1, "" }, { 128, "" }, { -100, "" },
    };
    for (const auto& [note, name] : cases)
        EXPECT_EQ (midiBadge::noteName (note), juce::String (name)) << note;
}

TEST (MidiBadgeDrawing, ControllerAndTypeTexts)
{
    // controllerText prints the number in decimal, and any negative number prints as a dash.
    EXPECT_EQ (midiBadge::controllerText (7), "7");
    EXPECT_EQ (midiBadge::controllerText (127), "127");
    EXPECT_EQ (midiBadge::controllerText (0), "0");
    EXPECT_EQ (midiBadge::controllerText (-1), "-");
    EXPECT_EQ (midiBadge::controllerText (-5), "-");
    // typeLetter gives R for type 0 and A for each other type tried here, 1 and 7.
    EXPECT_EQ (midiBadge::typeLetter (0), "R");
    EXPECT_EQ (midiBadge::typeLetter (1), "A");
    EXPECT_EQ (midiBadge::typeLetter (7), "A");
}

namespace
{
// The toggle button's badge at 70 x 100 drawn by hand over the button as it
// looks without learn mode: box (25, 40, 20, 16), number in (20, 40, 30, 16),
// letter square (10, 27, 11, 11).
juce::Image expectedToggleBadge (CustomToggleButton& button, const juce::String& number, const juce::String& letter)
{
    // The base is painted with learn mode off, so it has the lamp and caption but no badge. Learn
    // mode is switched back on before returning, because callers call this while learning.
    button.midiLearnActive = false;
    auto image = paintButton (button, false, false);
    button.midiLearnActive = true;

    juce::Graphics g (image);
    // The box fill covers the middle of the lamp. The number is centred in a band 30 wide, which
    // reaches 5 past the box on each side.
    g.setColour (juce::Colours::lightsteelblue);
    g.fillRect (25, 40, 20, 16);
    g.setColour (juce::Colours::black);
    g.setFont (regular14());
    g.drawText (number, juce::Rectangle<float> (20, 40, 30, 16), juce::Justification::centred, true);
    g.setColour (juce::Colours::lightsteelblue);
    // The letter square sits at the button's upper left, with its letter drawn in dadMidiLearn
    // using the regular font at 12.
    g.fillRect (10, 27, 11, 11);
    g.setColour (constants::dadMidiLearn);
    g.setFont (fontAt (CustomLookAndFeel::getCustomFontRegular(), 12.0f));
    g.drawText (letter, juce::Rectangle<float> (10, 27, 11, 11), juce::Justification::centred, true);
    return image;
}
} // namespace

// Each case writes the mapping fields directly and compares the whole button with the hand-drawn
// badge.
TEST_F (KickStripFixture, ToggleBadgeShowsControllerAndTypeWhileLearning)
{
    CustomToggleButton velocity ("Velocity", false, instruments::Kick::velocity);
    strip.addAndMakeVisible (velocity);
    velocity.setSize (70, 100);
    ASSERT_TRUE (bindVelocity (velocity));

    struct Case
    {
        int cc, type;
        const char* number;
        const char* letter;
        bool dirty;
    };
    // The expected picture takes its caption from the button itself, painted without learn mode,
    // so a bold dirty caption appears on both sides and only the badge is drawn by hand. A cc of
    // -1 shows a dash, and type 5 shows A like type 1.
    const Case cases[] = {
        { 74, 1, "74", "A", false }, { -1, 0, "-", "R", false }, { 127, 0, "127", "R", false },
        { 7, 5, "7", "A", false },   { 74, 1, "74", "A", true }, // dirty: caption bold, badge regular
    };

    for (const auto& c : cases)
    {
        working.setVelocity (c.dirty);
        ASSERT_EQ (velocity.isDirty(), c.dirty);
        velocity.mappedCC = c.cc;
        velocity.ccType = c.type;
        velocity.midiLearnActive = true;
        const auto actual = paintButton (velocity, false, false);
        EXPECT_TRUE (sameIn (actual, expectedToggleBadge (velocity, c.number, c.letter), actual.getBounds())) << c.number;
        velocity.midiLearnActive = false;
    }
}

// The frame appears only when isLearnTarget is set; learn mode alone does not draw it.
TEST (MidiBadgeDrawing, LearnFrameOnlyOnTheLearnTarget)
{
    CustomToggleButton toggle ("Velocity");
    CustomNoteButton note ("Play", 36);
    toggle.setSize (70, 100);
    note.setSize (70, 100);

    for (auto* button : { (CustomButton*) &toggle, (CustomButton*) &note })
    {
        button->midiLearnActive = true;
        // (24, 48) is on the inner column of the toggle's frame. With learn mode on but no target,
        // it is not dadMidiLearn on either button.
        EXPECT_NE (paintButton (*button, false, false).getPixelAt (24, 48), constants::dadMidiLearn);
        button->isLearnTarget = true;
    }

    // Toggle frame (23, 38, 24, 20), 2 wide inside; the box starts at (25, 40).
    const auto t = paintButton (toggle, false, false);
    // The points checked are the outer corner, the inner ring's corner at (24, 39), the opposite
    // corner at 23 + 24 - 1 = 46 and 38 + 20 - 1 = 57, and a point on the left side.
    for (auto [x, y] : { std::pair (23, 38), std::pair (24, 39), std::pair (46, 57), std::pair (23, 48) })
        EXPECT_EQ (t.getPixelAt (x, y), constants::dadMidiLearn) << x << "," << y;
    // (25, 41) is already box fill, which shows the frame is exactly 2 pixels wide.
    EXPECT_EQ (t.getPixelAt (25, 41), juce::Colours::lightsteelblue);
    EXPECT_EQ (t.getPixelAt (35, 37), constants::dadRedLight); // the lamp above the frame

    // Note frame (18, 38, 34, 20); box (20, 40, 30, 16).
    const auto n = paintButton (note, false, false);
    // The note frame is 10 wider than the toggle's because its box is 30 wide instead of 20; its
    // right column is 18 + 34 - 1 = 51.
    for (auto [x, y] : { std::pair (18, 38), std::pair (19, 57), std::pair (51, 48) })
        EXPECT_EQ (n.getPixelAt (x, y), constants::dadMidiLearn) << x << "," << y;
    EXPECT_EQ (n.getPixelAt (20, 40), juce::Colours::lightsteelblue);
    // (49, 55) is the box's last pixel, at 20 + 30 - 1 and 40 + 16 - 1, so the frame leaves the
    // box uncovered.
    EXPECT_EQ (n.getPixelAt (49, 55), juce::Colours::lightsteelblue);
}

// The note button has one badge box at (20, 40, 30, 16) and no letter square. Unmapped, it shows
// its own note 36 as C1 in grey; once mappedNote is set, it shows that note in black.
TEST (MidiBadgeDrawing, NoteBadgeShowsTheLearnedNoteOrItsOwnInGrey)
{
    CustomNoteButton play ("Play", 36);
    play.setSize (70, 100);

    // Builds the expected picture from a paint with learn mode off, then switches learn mode back
    // on, as expectedToggleBadge does.
    const auto expected = [&] (const char* text, juce::Colour colour) {
        play.midiLearnActive = false;
        auto image = paintButton (play, false, false);
        play.midiLearnActive = true;
        juce::Graphics g (image);
        g.setColour (juce::Colours::lightsteelblue);
        g.fillRect (20, 40, 30, 16);
        g.setColour (colour);
        g.setFont (regular14());
        g.drawText (text, juce::Rectangle<float> (20, 40, 30, 16), juce::Justification::centred, true);
        return image;
    };

    play.midiLearnActive = true;
    auto actual = paintButton (play, false, false);
    EXPECT_TRUE (sameIn (actual, expected ("C1", juce::Colours::grey), actual.getBounds()));

    play.mappedNote = 60;
    actual = paintButton (play, false, false);
    // mappedNote 60 replaces the button's own note, so the badge shows C3 and the text is now
    // black.
    EXPECT_TRUE (sameIn (actual, expected ("C3", juce::Colours::black), actual.getBounds()));

    // No letter square and no badge at all without learn mode.
    EXPECT_EQ (actual.getPixelAt (12, 29), background);
    play.midiLearnActive = false;
    // With learn mode off, (35, 42) shows the unlit lamp, since no badge box is drawn over it.
    EXPECT_EQ (paintButton (play, false, false).getPixelAt (35, 42), constants::dadRed);
}

TEST (MidiBadgeDrawing, PlainLedButtonNeverDrawsABadge)
{
    CustomButton save ("Save");
    save.setSize (70, 100);
    const auto before = paintButton (save, false, false);
    save.midiLearnActive = true;
    save.isLearnTarget = true;
    // A plain CustomButton paints identically when in learn mode and when it is the learn target,
    // so the badge and frame come only with the toggle and note button types.
    EXPECT_TRUE (sameIn (paintButton (save, false, false), before, before.getBounds()));
}

TEST (StripButtonDrawing, GreyOrangeUnderTheMouseAndFadedWhileDisabled)
{
    juce::Component parent;
    StripButton button ("btnUndo");
    parent.addAndMakeVisible (button);
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 24.0f, 24.0f);
    // The 24-unit square painted into a 16 x 16 button covers its centre, so pixel (8, 8) shows
    // the fill colour of each state. Hover and down give the same orange.
    button.setShape (square, false, true, false);
    button.setSize (16, 16);

    EXPECT_EQ (paintButton (button, false, false).getPixelAt (8, 8), juce::Colours::grey);
    EXPECT_EQ (paintButton (button, true, false).getPixelAt (8, 8), constants::dadOrange);
    EXPECT_EQ (paintButton (button, false, true).getPixelAt (8, 8), constants::dadOrange);

    // When disabled, the expected centre is white with the translucent 0x66808080 laid over it,
    // and closeTo allows for the rounding in that blend.
    const auto faded = background.overlaidWith (juce::Colour (0x66808080));
    parent.setEnabled (false); // an ancestor disabled is enough
    // Both highlighted and down are passed here, and the faded look still wins over the orange.
    const auto disabled = paintButton (button, true, true);
    EXPECT_TRUE (closeTo (disabled.getPixelAt (8, 8), faded));

    parent.setEnabled (true);
    EXPECT_EQ (paintButton (button, false, false).getPixelAt (8, 8), juce::Colours::grey);
}
