/*
 * Gives knobs and LED buttons one shared caption geometry, font and colour, and draws the caption
 * text with them.
 */
#include "controls/ControlCaption.h"

#include "controls/CustomLookAndFeel.h"

namespace controlCaption
{
juce::Rectangle<int> getArea (int controlWidth, int controlHeight)
{
    // For a control 100 tall, the caption spans y 62 to 80, ending 20 pixels above the control's
    // bottom edge.
    return { 0, controlHeight - distanceFromBottom, controlWidth, height };
}

juce::Font getFont (bool dirty)
{
    // Returns a copy with its own height set; the font it was taken from keeps its height.
    auto font = dirty ? CustomLookAndFeel::getCustomFontBold() : CustomLookAndFeel::getCustomFontRegular();
    font.setHeight (fontHeight);
    return font;
}

juce::Colour getColour (const juce::Component& control)
{
    // isEnabled() is false while any ancestor is disabled too.
    return control.isEnabled() ? juce::Colours::black : juce::Colours::grey;
}

void draw (juce::Graphics& g, const juce::Component& control, const juce::String& text, bool dirty)
{
    g.setColour (getColour (control));
    g.setFont (getFont (dirty));
    g.drawText (text, getArea (control.getWidth(), control.getHeight()), juce::Justification::centred, true);
}
} // namespace controlCaption
