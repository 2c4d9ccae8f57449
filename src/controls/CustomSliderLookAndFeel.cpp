/*
 * Draws the knob for CustomSlider. knobGeometry derives the disc from the rotary area, drawKnob
 * paints it, and the caption and MIDI badge come from the slider's state. The click area is
 * written back into the slider's knobBounds, which its hitTest uses. Until the first paint that
 * rectangle is empty, so the knob takes no clicks. The value box gets a styled label, and text
 * editors get a centred, one-pixel outline.
 */
#include "controls/ControlCaption.h"
#include "controls/CustomLookAndFeel.h"
#include "controls/CustomSlider.h"
#include "controls/MidiBadge.h"
#include "model/Constants.h"

namespace
{
const juce::Colour innerRingColour { 0xFFDCDCDC };
constexpr float valueBoxFontHeight = 14.0f;

void drawKnob (juce::Graphics& g, const CustomSlider::CustomSliderLookAndFeel::KnobGeometry& knob, float angle)
{
    const auto square = knob.knobSquare();

    g.setColour (juce::Colours::lightgrey);
    g.fillEllipse (square);

    g.setColour (constants::colorDarkGrey);
    // The 6-pixel stroke is centred on the square's edge, so half of it lies outside the filled
    // disc.
    g.drawEllipse (square, 6.0f);

    g.setColour (innerRingColour);
    g.drawEllipse (square.reduced (5.0f), 1.0f);

    juce::Path pointer;
    // The pointer runs from the centre straight up to the rim at angle 0. The rotation turns it
    // about the origin before it is moved to the centre.
    pointer.addRectangle (-1.5f, -knob.radius, 3.0f, knob.radius);
    g.setColour (constants::colorDarkGrey);
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (knob.centreX, knob.centreY));
}
} // namespace

//==============================================================================
juce::Rectangle<float> CustomSlider::CustomSliderLookAndFeel::KnobGeometry::knobSquare() const noexcept
{
    return { centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius };
}

juce::Rectangle<int> CustomSlider::CustomSliderLookAndFeel::KnobGeometry::clickArea() const noexcept
{
    if (! hasDisc())
        return {};

    // From the slider's top edge down to the disc's bottom, as wide as the
    // disc: the part of the value box above the disc takes clicks too.
    const auto square = knobSquare();
    const int left = juce::roundToInt (square.getX());
    const int top = juce::roundToInt (square.getY());
    const int diameter = juce::roundToInt (square.getWidth());
    // For centre (30, 33) and radius 26 the square starts at (4, 7) with diameter 52, giving the
    // click area (4, 0, 52, 59).
    return { left, 0, diameter, top + diameter };
}

CustomSlider::CustomSliderLookAndFeel::KnobGeometry
CustomSlider::CustomSliderLookAndFeel::knobGeometry (int x, int y, int width, int height) noexcept
{
    KnobGeometry knob;
    // Integer division throughout. For width 60 and height 101: (100 / 2 - 18) = 32, 60 / 2 = 30,
    // and the minimum 30 less 4 gives radius 26. The centre is then (x + 30, y + 33). A height of
    // 40 gives 19 - 18 = 1, so the radius is -3 and there is no disc.
    knob.radius = static_cast<float> (juce::jmin ((height - 1) / 2 - 18, width / 2) - 4);
    knob.centreX = static_cast<float> (x) + 0.5f * static_cast<float> (width);
    knob.centreY = static_cast<float> (y) + 0.5f * static_cast<float> (height - 1) - 17.0f;
    return knob;
}

//==============================================================================
void CustomSlider::CustomSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                              float sliderPos, float rotaryStartAngle,
                                                              float rotaryEndAngle, juce::Slider& slider)
{
    const auto knob = knobGeometry (x, y, width, height);

    // A knob too small for the formula would get a mirrored disc: none then.
    if (knob.hasDisc())
        drawKnob (g, knob, rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle));

    // A plain juce::Slider using this look-and-feel gets only the disc, with no caption, badge or
    // click area.
    auto* customSlider = dynamic_cast<CustomSlider*> (&slider);
    if (customSlider == nullptr)
        return;

    const bool dirty = customSlider->isDirty();
    controlCaption::draw (g, slider, customSlider->caption, dirty);

    // Rewritten on every paint, so hitTest follows the latest layout. Without a disc the area is
    // empty and the slider takes no clicks.
    customSlider->knobBounds = knob.clickArea();

    // Without a disc there is nothing to click on, so nothing to learn on either.
    if (customSlider->midiLearnActive && knob.hasDisc())
        midiBadge::drawControllerBadge (g, { knob.centreX, knob.centreY }, knob.knobSquare(),
                                        customSlider->mappedCC, customSlider->ccType,
                                        customSlider->isLearnTarget, controlCaption::getFont (dirty));
}

juce::Label* CustomSlider::CustomSliderLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    // Each call builds the text box from the shared embedded regular font at 14 points.
    label->setFont (CustomLookAndFeel::getCustomFontRegular().withHeight (valueBoxFontHeight));
    label->setBorderSize (juce::BorderSize<int> (2, 5, 1, 5));
    label->setColour (juce::Label::textColourId, juce::Colours::black);
    label->setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::lightgrey);
    label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::lightgrey);
    return label;
}

void CustomSlider::CustomSliderLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                                      juce::TextEditor& editor)
{
    // A typed value is always centred, whatever the label set up.
    if (editor.getJustificationType() != juce::Justification (juce::Justification::centred))
        editor.setJustification (juce::Justification::centred);

    // The base class still fills the background with the editor's own colours.
    juce::LookAndFeel_V4::fillTextEditorBackground (g, width, height, editor);
}

void CustomSlider::CustomSliderLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                                   juce::TextEditor& editor)
{
    // Editors inside alert windows and disabled editors get no outline at all.
    if (dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr || ! editor.isEnabled())
        return;

    // A focused, writable editor is outlined in black; any other uses its own outline colour.
    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (focused ? juce::Colours::black : editor.findColour (juce::TextEditor::outlineColourId));
    g.drawRect (0, 0, width, height, 1);
}
