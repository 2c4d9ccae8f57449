/*
 * Checks how the rotary knob lays out, paints and takes clicks: the disc and click area worked out
 * from a rotary area, the rings and pointer at the ends and middle of the range, the caption, the
 * MIDI-learn badge, the value box and its editor, and which points reach the knob. Most tests
 * paint a knob into an image with knobTest::paint and probe pixels, or compare the whole image
 * with one built from a captionless knob plus a hand-drawn caption. Learn state is set through the
 * public fields before painting. The dirty state comes from saving a value into a KickStrip's data
 * model that differs from the one loaded. The last test writes a PNG of every state for a person
 * to look at.
 */
#include "KnobTestSupport.h"
#include "controls/ControlCaption.h"
#include "controls/CustomEnumSlider.h"
#include "controls/CustomLookAndFeel.h"
#include "model/Constants.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Geometry = CustomSlider::CustomSliderLookAndFeel::KnobGeometry;
using knobTest::near;
using knobTest::paint;

// Turns a rotary area into the look-and-feel's geometry without a slider, so the cases can be
// written as plain rectangles.
Geometry geometryOfRotaryArea (int x, int y, int width, int height)
{
    return CustomSlider::CustomSliderLookAndFeel::knobGeometry (x, y, width, height);
}

// The knob painted with its caption drawn by hand in the given font and
// colour: what the knob itself must paint when its caption looks like that.
juce::Image expectedWithCaption (CustomSlider& captionless, const juce::String& caption,
                                 const juce::Font& font, juce::Colour colour)
{
    // The captionless knob must hold the same value as the knob under test, or the value box text
    // differs and the comparison fails; the tests change both together. The final true lets
    // drawText shorten an over-long caption with an ellipsis.
    auto image = paint (captionless);
    juce::Graphics g (image);
    g.setColour (colour);
    g.setFont (font);
    g.drawText (caption, controlCaption::getArea (captionless.getWidth(), captionless.getHeight()),
                juce::Justification::centred, true);
    return image;
}


// Compares only the pixels inside area and stops at the first difference; area must lie inside
// both images.
bool sameIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

//==============================================================================
TEST (KnobGeometry, PlacesDiscAndClickAreaInTheRotaryArea)
{
    // Expected geometry for one rotary area; the click area is in component coordinates and runs
    // from the top of the knob down to the bottom of the disc's square.
    struct Case
    {
        juce::Rectangle<int> rotaryArea;
        float radius;
        juce::Point<float> centre;
        juce::Rectangle<float> square;
        juce::Rectangle<int> clickArea;
    };
    // First case: the disc's square is the centre less and plus the radius, 35 - 18 = 17 and 42 -
    // 18 = 24, 36 wide; the click area keeps its x and width and ends at 24 + 36 = 60. Narrow
    // case: 15 - 11 = 4 and 31 + 22 = 53.
    const Case cases[] = {
        { { 0, 19, 70, 81 }, 18.0f, { 35.0f, 42.0f }, { 17.0f, 24.0f, 36.0f, 36.0f }, { 17, 0, 36, 60 } },
        // 24.5 rounds to the even 24, so the click area still ends at 60.
        { { 0, 19, 70, 82 }, 18.0f, { 35.0f, 42.5f }, { 17.0f, 24.5f, 36.0f, 36.0f }, { 17, 0, 36, 60 } },
        // Narrow: the width wins.
        { { 0, 19, 30, 81 }, 11.0f, { 15.0f, 42.0f }, { 4.0f, 31.0f, 22.0f, 22.0f }, { 4, 0, 22, 53 } },
    };

    for (const auto& c : cases)
    {
        const auto knob = geometryOfRotaryArea (c.rotaryArea.getX(), c.rotaryArea.getY(),
                                                c.rotaryArea.getWidth(), c.rotaryArea.getHeight());
        EXPECT_TRUE (knob.hasDisc());
        EXPECT_EQ (knob.radius, c.radius);
        EXPECT_EQ (knob.centreX, c.centre.x);
        EXPECT_EQ (knob.centreY, c.centre.y);
        EXPECT_EQ (knob.knobSquare(), c.square);
        EXPECT_EQ (knob.clickArea(), c.clickArea);
    }
}

TEST (KnobGeometry, TooSmallAKnobHasNoDiscAndNoClickArea)
{
    // Each area lies just past a limit: 46 high or 9 wide, a 30 by 41 area short for its narrow
    // width, and an empty one. The two checks after the loop show that 47 high and 10 wide are the
    // first sizes that get a disc.
    const juce::Rectangle<int> areas[] = { { 0, 19, 70, 46 }, { 0, 19, 9, 81 }, { 0, 19, 30, 41 }, { 0, 19, 0, 0 } };
    for (const auto& area : areas)
    {
        const auto knob = geometryOfRotaryArea (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        EXPECT_FALSE (knob.hasDisc()) << area.toString();
        EXPECT_TRUE (knob.clickArea().isEmpty()) << area.toString();
    }

    EXPECT_TRUE (geometryOfRotaryArea (0, 19, 70, 47).hasDisc());
    EXPECT_TRUE (geometryOfRotaryArea (0, 19, 10, 81).hasDisc());
}

//==============================================================================
TEST (KnobDrawing, DiscRingsAndPointerInTheirColours)
{
    // With range 0 to 254 and step 1 the midpoint is a whole value, so the pointer stands straight
    // up. Probes are taken around the centre (35, 42): the square's left and right edge columns 17
    // and 17 + 36 - 1 = 52, ten pixels above and below the centre, and seven to its left.
    CustomSlider knob ("Tune", 0, 254.0, 1.0, 0.0); // 127 lies exactly in the middle
    knob.setBounds (0, 0, 70, 100);

    knob.setValue (127.0);
    auto image = paint (knob);
    EXPECT_TRUE (near (image.getPixelAt (17, 42), constants::colorDarkGrey)) << "outer ring, left";
    EXPECT_TRUE (near (image.getPixelAt (52, 42), constants::colorDarkGrey)) << "outer ring, right";
    EXPECT_TRUE (near (image.getPixelAt (35, 32), constants::colorDarkGrey)) << "pointer straight up";
    EXPECT_TRUE (near (image.getPixelAt (35, 52), juce::Colours::lightgrey)) << "disc below the centre";
    EXPECT_TRUE (near (image.getPixelAt (28, 42), juce::Colours::lightgrey)) << "disc left of the centre";

    // At the minimum the pointer turns 216 degrees clockwise: down and to the left.
    knob.setValue (0.0);
    image = paint (knob);
    // (29, 50) lies 6 left of and 8 below the centre, on the pointer; the top and the mirrored
    // point are disc fill.
    EXPECT_TRUE (near (image.getPixelAt (29, 50), constants::colorDarkGrey));
    EXPECT_TRUE (near (image.getPixelAt (35, 32), juce::Colours::lightgrey));
    EXPECT_TRUE (near (image.getPixelAt (41, 50), juce::Colours::lightgrey));

    // At the maximum it mirrors that: down and to the right.
    knob.setValue (254.0);
    image = paint (knob);
    EXPECT_TRUE (near (image.getPixelAt (41, 50), constants::colorDarkGrey));
    EXPECT_TRUE (near (image.getPixelAt (29, 50), juce::Colours::lightgrey));
}

TEST (KnobDrawing, TooSmallAKnobDrawsNoDiscRingsOrPointer)
{
    // The look-and-feel is called directly with a plain slider. Start angle 1.2 pi is 216 degrees
    // and end 2.8 pi is its mirror. The image starts fully transparent, so any pixel drawn counts
    // as opaque.
    CustomSlider::CustomSliderLookAndFeel lookAndFeel;
    juce::Slider plain (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);

    for (const auto& area : { juce::Rectangle<int> (0, 19, 30, 41), juce::Rectangle<int> (0, 19, 70, 40),
                              juce::Rectangle<int> (0, 19, 8, 81) })
    {
        juce::Image image (juce::Image::ARGB, 80, 110, true);
        juce::Graphics g (image);
        lookAndFeel.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                      0.5f, 1.2f * juce::MathConstants<float>::pi,
                                      2.8f * juce::MathConstants<float>::pi, plain);
        EXPECT_EQ (knobTest::countOpaque (image, image.getBounds()), 0) << area.toString();
    }

    // The knob itself keeps its caption but takes no clicks, and while
    // learning shows no badge over a disc it does not have.
    CustomSlider knob ("Tune", 0);
    // A 30 by 60 knob gets the 30 by 41 rotary area below its 19-pixel value box, one of the
    // no-disc sizes above.
    knob.setBounds (0, 0, 30, 60);
    knob.midiLearnActive = true;
    knob.isLearnTarget = true;
    const auto image = paint (knob);
    const juce::Rectangle<int> rotaryArea (0, 19, 30, 41);
    EXPECT_EQ (knobTest::countNear (image, rotaryArea, constants::colorDarkGrey), 0);
    EXPECT_EQ (knobTest::countNear (image, rotaryArea, juce::Colours::lightgrey), 0);
    // No light steel blue anywhere means no badge, even with both learn flags set.
    EXPECT_EQ (knobTest::countNear (image, image.getBounds(), juce::Colours::lightsteelblue), 0);
    EXPECT_GT (knobTest::countDark (image, controlCaption::getArea (30, 60)), 0) << "the caption";
    EXPECT_TRUE (knob.getKnobBounds().isEmpty());
    // An empty knob bounds leaves no point that hitTest accepts, not even the middle.
    EXPECT_FALSE (knob.hitTest (15, 30));
}

//==============================================================================
TEST (KnobClicks, OnlyTheDiscAndTheValueBoxAboveItTakeClicks)
{
    // The knob sits in a parent at (10, 10) so getComponentAt walks a real hierarchy and has to
    // convert the knob-local points.
    juce::Component strip;
    strip.setBounds (0, 0, 200, 200);
    strip.setVisible (true);
    CustomSlider knob ("Tune", 0);
    strip.addAndMakeVisible (knob);
    knob.setBounds (10, 10, 70, 100);

    // The click area is stored when the knob paints, so until then hitTest rejects every point.
    EXPECT_FALSE (knob.hitTest (35, 42)) << "no clicks before the first paint";

    paint (knob);
    // Matches the click area of the first geometry case, since a 70 by 100 knob has the 0, 19, 70,
    // 81 rotary area.
    EXPECT_EQ (knob.getKnobBounds(), juce::Rectangle<int> (17, 0, 36, 60));

    struct Case { juce::Point<int> inKnob; bool taken; };
    // The corners are the click area's first and last pixels: 17 + 36 - 1 = 52 and 0 + 60 - 1 =
    // 59. The value box spans columns 10 to 59, so (12, 10) and (57, 10) are on it but beside the
    // disc's columns 17 to 52.
    const Case cases[] = {
        { { 35, 42 }, true },  // the disc's centre
        { { 17, 59 }, true },  // the click area's corners
        { { 52, 0 }, true },
        { { 30, 5 }, true },   // the value box above the disc
        { { 12, 10 }, false }, // the value box beside the disc
        { { 57, 10 }, false },
        { { 16, 42 }, false }, // just left of the disc's square
        { { 35, 60 }, false }, // just below it
        { { 35, 70 }, false }, // the caption
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (knob.hitTest (c.inKnob.x, c.inKnob.y), c.taken) << c.inKnob.toString();
        auto* target = strip.getComponentAt (c.inKnob + knob.getPosition());
        // Points on the value box land on its label, a child of the knob, so a child also counts
        // as reaching the knob.
        const bool reachesKnob = target == &knob || (target != nullptr && knob.isParentOf (target));
        EXPECT_EQ (reachesKnob, c.taken) << c.inKnob.toString();
        // A rejected point has to reach the parent strip itself, not some other component.
        EXPECT_EQ (target == &strip, ! c.taken) << "falls through to the strip: " << c.inKnob.toString();
    }
}

//==============================================================================
TEST (KnobCaption, BoldWhileTheParameterIsDirtyGreyWhileDisabled)
{
    // The strip starts with 200 stored, so after loading pitch shows 200 and the captionless
    // reference is set to match.
    knobTest::KickStrip kick (200);
    CustomSlider pitch ("Pitch", 1);
    kick.bindPitch (pitch);
    pitch.setBounds (0, 0, 70, 100);
    pitch.loadValueFromDataModel (juce::dontSendNotification);

    juce::Component otherStrip;
    // The reference knob has its own parent so disabling it copies exactly what disabling the kick
    // strip does to pitch; its empty name paints no caption.
    CustomSlider captionless ("", 1);
    otherStrip.addAndMakeVisible (captionless);
    captionless.setBounds (0, 0, 70, 100);
    captionless.setValue (200.0);

    const auto regular = controlCaption::getFont (false);
    const auto bold = controlCaption::getFont (true);

    ASSERT_FALSE (pitch.isDirty());
    EXPECT_TRUE (testSupport::samePixels (paint (pitch), expectedWithCaption (captionless, "Pitch", regular, juce::Colours::black)));

    pitch.setValue (201.0);
    captionless.setValue (201.0);
    pitch.saveValueToDataModel();
    ASSERT_TRUE (pitch.isDirty());
    const auto dirtyImage = paint (pitch);
    EXPECT_TRUE (testSupport::samePixels (dirtyImage, expectedWithCaption (captionless, "Pitch", bold, juce::Colours::black)));
    // Shows that the bold and regular fonts really give different pixels, so the bold match above
    // means something.
    EXPECT_FALSE (testSupport::samePixels (dirtyImage, expectedWithCaption (captionless, "Pitch", regular, juce::Colours::black)));

    // A disabled strip (as while MIDI learn is on): grey caption, the knob
    // itself keeps its colours.
    kick.strip.setEnabled (false);
    otherStrip.setEnabled (false);
    const auto disabledImage = paint (pitch);
    EXPECT_TRUE (testSupport::samePixels (disabledImage, expectedWithCaption (captionless, "Pitch", bold, juce::Colours::grey)));
    // Left edge of the outer ring, the same probe as in the colour test, still dark grey.
    EXPECT_TRUE (near (disabledImage.getPixelAt (17, 42), constants::colorDarkGrey));

    // Back to the stored value: regular again.
    kick.strip.setEnabled (true);
    otherStrip.setEnabled (true);
    pitch.setValue (200.0);
    captionless.setValue (200.0);
    pitch.saveValueToDataModel();
    EXPECT_TRUE (testSupport::samePixels (paint (pitch), expectedWithCaption (captionless, "Pitch", regular, juce::Colours::black)));
}

TEST (KnobCaption, LongCaptionEndsInAnEllipsisWithinItsLine)
{
    // The caption has ink in its own area and none from the area's bottom down to the knob's
    // bottom edge, so it never wraps onto a second line.
    CustomSlider knob ("A caption far too long for any knob", 0);
    knob.setBounds (0, 0, 70, 100);
    const auto image = paint (knob);
    const auto captionArea = controlCaption::getArea (70, 100);
    EXPECT_GT (knobTest::countDark (image, captionArea), 0);
    EXPECT_EQ (knobTest::countDark (image, { 0, captionArea.getBottom(), 70, 100 - captionArea.getBottom() }), 0);
}

//==============================================================================
TEST (KnobBadge, DrawnOnlyWhileLearningWithFrameOnTheTarget)
{
    CustomSlider knob ("Tune", 0);
    knob.setBounds (0, 0, 70, 100);
    // Probe points: one on the learn-target frame, one in the badge's number box, one in the
    // mapping-letter square.
    const juce::Point<int> frame (23, 42), box (26, 35), letterSquare (11, 22);

    auto image = paint (knob);
    EXPECT_FALSE (near (image.getPixelAt (box.x, box.y), juce::Colours::lightsteelblue));

    knob.midiLearnActive = true;
    image = paint (knob);
    EXPECT_TRUE (near (image.getPixelAt (box.x, box.y), juce::Colours::lightsteelblue));
    EXPECT_TRUE (near (image.getPixelAt (letterSquare.x, letterSquare.y), juce::Colours::lightsteelblue));
    // Learning alone draws the badge but not the frame; the frame needs isLearnTarget too.
    EXPECT_FALSE (near (image.getPixelAt (frame.x, frame.y), constants::dadMidiLearn));

    knob.isLearnTarget = true;
    image = paint (knob);
    EXPECT_TRUE (near (image.getPixelAt (frame.x, frame.y), constants::dadMidiLearn));
    EXPECT_TRUE (near (image.getPixelAt (46, 51), constants::dadMidiLearn)) << "frame, bottom right";
}

TEST (KnobBadge, NumberStaysRegularWhileTheLetterTurnsBold)
{
    // The controller number 74 and type 1 are set so both parts of the badge carry ink to compare.
    knobTest::KickStrip kick (200);
    CustomSlider pitch ("Pitch", 1);
    kick.bindPitch (pitch);
    pitch.setBounds (0, 0, 70, 100);
    pitch.loadValueFromDataModel (juce::dontSendNotification);
    pitch.midiLearnActive = true;
    pitch.mappedCC = 74;
    pitch.ccType = 1;

    const auto clean = paint (pitch);
    pitch.setValue (201.0, juce::dontSendNotification);
    pitch.saveValueToDataModel();
    // Setting back to 200 keeps the value box text as it was while the saved 201 leaves the
    // parameter dirty, so only the dirty state can change the badge.
    pitch.setValue (200.0, juce::dontSendNotification); // same value box text as before
    ASSERT_TRUE (pitch.isDirty());
    const auto dirty = paint (pitch);

    EXPECT_TRUE (sameIn (clean, dirty, { 25, 34, 20, 16 })) << "controller number";
    EXPECT_FALSE (sameIn (clean, dirty, { 10, 21, 11, 11 })) << "mapping type letter";
}

TEST (KnobBadge, ShowsTheMappedNumberOrADash)
{
    CustomSlider knob ("Tune", 0);
    knob.setBounds (0, 0, 70, 100);
    knob.midiLearnActive = true;
    const juce::Rectangle<int> box (25, 34, 20, 16);

    // -1 draws a dash; 127 draws three digits, which must carry more than twice the dash's ink.
    knob.mappedCC = -1;
    const int dashInk = knobTest::countDark (paint (knob), box);
    knob.mappedCC = 127;
    const int numberInk = knobTest::countDark (paint (knob), box);
    EXPECT_GT (dashInk, 0);
    EXPECT_GT (numberInk, 2 * dashInk);
}

//==============================================================================
TEST (KnobValueBox, EditableNumberInTheKnobsOwnStyle)
{
    CustomSlider knob ("Tune", 0);
    knob.setBounds (0, 0, 70, 100);
    knob.setValue (200.0);

    auto* box = knobTest::valueBoxOf (knob);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), "200");
    // 50 wide centred across 70 leaves 10 on each side, and 19 high matches where the rotary area
    // starts.
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (10, 0, 50, 19));
    EXPECT_EQ (box->getFont().getTypefacePtr(), CustomLookAndFeel::getCustomFontRegular().getTypefacePtr());
    EXPECT_EQ (box->getFont().getHeight(), 14.0f);
    // JUCE's BorderSize takes top, left, bottom and right, so the text has 2 above, 1 below and 5
    // at each side.
    EXPECT_EQ (box->getBorderSize(), juce::BorderSize<int> (2, 5, 1, 5));
    EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (box->findColour (juce::Label::textWhenEditingColourId), juce::Colours::black);
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colours::lightgrey);
    EXPECT_EQ (box->findColour (juce::Label::backgroundWhenEditingColourId), juce::Colours::lightgrey);
    EXPECT_TRUE (box->isEditable());

    const auto image = paint (knob);
    // (12, 2) is inside the box's top-left corner, on background rather than text.
    EXPECT_TRUE (near (image.getPixelAt (12, 2), juce::Colours::lightgrey));
    EXPECT_GT (knobTest::countDark (image, box->getBounds()), 0) << "the number";

}

// The editor that opens in the value box. Opening it for real grabs the
// keyboard focus, which needs a window; its look-and-feel is tested directly.
TEST (KnobValueBox, TypedValueIsCentredAndOutlinedOnePixelWide)
{
    // The editor is given centredLeft and a red outline first, so the centred check shows that the
    // look-and-feel changed the justification and the red shows which pixels are outline.
    CustomSlider::CustomSliderLookAndFeel lookAndFeel;
    juce::Component parent;
    juce::TextEditor editor;
    parent.addAndMakeVisible (editor);
    editor.setBounds (0, 0, 50, 19);
    editor.setJustification (juce::Justification::centredLeft);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::lightgrey);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);

    juce::Image image (juce::Image::ARGB, 50, 19, true);
    {
        juce::Graphics g (image);
        lookAndFeel.fillTextEditorBackground (g, 50, 19, editor);
        lookAndFeel.drawTextEditorOutline (g, 50, 19, editor);
    }
    EXPECT_EQ (editor.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_TRUE (near (image.getPixelAt (25, 9), juce::Colours::lightgrey));
    // The outline covers column 0 even though the editor has no focus; column 1 is already
    // background.
    EXPECT_TRUE (near (image.getPixelAt (0, 9), juce::Colours::red)) << "outline without focus";
    EXPECT_TRUE (near (image.getPixelAt (1, 9), juce::Colours::lightgrey)) << "one pixel wide";

    // Nothing while the editor or an ancestor is disabled.
    parent.setEnabled (false);
    juce::Image disabled (juce::Image::ARGB, 50, 19, true);
    {
        juce::Graphics g (disabled);
        lookAndFeel.drawTextEditorOutline (g, 50, 19, editor);
    }
    EXPECT_EQ (knobTest::countOpaque (disabled, disabled.getBounds()), 0);
}

TEST (KnobValueBox, ValueNameKnobShowsNamesAndOpensNoEditor)
{
    // The value names come from the list and follow the value, and the label is not editable.
    CustomEnumSlider scale ("Scale", { { 0, "Lin" }, { 1, "Sem" } }, 2);
    scale.setBounds (0, 0, 70, 100);

    auto* box = knobTest::valueBoxOf (scale);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), "Lin");
    scale.setValue (1.0);
    EXPECT_EQ (box->getText(), "Sem");
    EXPECT_FALSE (box->isEditable());

    const auto centre = box->getLocalBounds().getCentre().toFloat();
    juce::Component& boxAsComponent = *box; // the label's own handlers are protected
    // A press, release and double click in the middle of the label must still leave it with no
    // text editor.
    boxAsComponent.mouseDown (knobTest::mouseEventAt (*box, centre, centre, false));
    boxAsComponent.mouseUp (knobTest::mouseEventAt (*box, centre, centre, false, juce::ModifierKeys()));
    boxAsComponent.mouseDoubleClick (knobTest::mouseEventAt (*box, centre, centre, false));
    EXPECT_EQ (box->getCurrentTextEditor(), nullptr);
}

//==============================================================================
namespace
{
// Fills with the strip grey so the knobs in the picture sit on their usual background.
struct GalleryStrip : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (constants::dadLightGrey); }
};
} // namespace

// A picture of the knob in each of its states, for looking at: normal, dirty,
// disabled, learning (target with an absolute mapping, and unmapped), and two
// value-name knobs.
TEST (KnobGallery, WritesThePictureOfTheKnobStates)
{
    knobTest::KickStrip kick (200);
    GalleryStrip gallery;
    // Seven 70-pixel slots with 6-pixel gaps, starting 6 in: 7 * 76 + 6 wide, and 3 + 100 + 3
    // high.
    gallery.setBounds (0, 0, 7 * 76 + 6, 106);
    gallery.setVisible (true);

    CustomSlider normal ("Tune", 0);
    CustomSlider dirty ("Pitch", 1);
    CustomSlider disabled ("Decay", 3);
    CustomSlider learnTarget ("Level", 9);
    CustomSlider learning ("Noise", 6);
    CustomEnumSlider scale ("Scale", { { 0, "Lin" }, { 1, "Sem" } }, 2);
    CustomEnumSlider wave ("Waveform", { { 0, "Triangle" }, { 1, "Saw" } }, 0, 0);

    // The bound knob lies in its kick strip, whose own chrome is not wanted
    // here: it is painted into its place in the picture by itself.
    kick.bindPitch (dirty);
    // The dirty knob stays in its kick strip, whose dirty state depends on that binding, and is
    // painted into its slot separately below.
    kick.strip.setBounds (0, 0, 70, 100);
    dirty.setBounds (0, 0, 70, 100);
    dirty.setValue (150.0);
    dirty.saveValueToDataModel();

    GalleryStrip disabledStrip;
    gallery.addAndMakeVisible (disabledStrip);
    // 158 = 6 + 2 * 76, the third slot; the knob is disabled through its parent strip, as the
    // caption test does.
    disabledStrip.setBounds (158, 3, 70, 100);
    disabledStrip.addAndMakeVisible (disabled);
    disabled.setBounds (0, 0, 70, 100);
    disabled.setValue (64.0);
    disabledStrip.setEnabled (false);

    normal.setValue (100.0);
    learnTarget.setValue (255.0);
    learnTarget.midiLearnActive = true;
    learnTarget.isLearnTarget = true;
    learnTarget.mappedCC = 74;
    learnTarget.ccType = 1;
    learning.setValue (0.0);
    learning.midiLearnActive = true;
    scale.setValue (1.0);

    int x = 6;
    // The null entries keep the second and third slots free for the dirty and disabled knobs,
    // while x still advances past them.
    for (auto* knob : std::initializer_list<juce::Component*> { &normal, nullptr, nullptr, &learnTarget, &learning, &scale, &wave })
    {
        if (knob != nullptr)
        {
            gallery.addAndMakeVisible (*knob);
            knob->setBounds (x, 3, 70, 100);
        }
        x += 76;
    }

    // Painting at twice the size makes the small text readable in the picture.
    const float scaleFactor = 2.0f;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (gallery.getWidth() * scaleFactor),
                       juce::roundToInt (gallery.getHeight() * scaleFactor), true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scaleFactor));
        gallery.paintEntireComponent (g, false);
        // setOrigin works in the already scaled space, so (82, 3) is the second slot, 6 + 76, in
        // gallery units.
        g.setOrigin (82, 3);
        dirty.paintEntireComponent (g, false);
    }

    // The old file is deleted first because JUCE's FileOutputStream appends to an existing file
    // rather than replacing it.
    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile ("knob_states.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
