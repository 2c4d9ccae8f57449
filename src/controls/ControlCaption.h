#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The caption under a knob or LED button. Both kinds draw it in the same
// place so the captions of a strip's controls line up: (0, height - 38,
// width, 18) in the control's coordinates, the regular embedded font at
// height 14, bold while the bound parameter has a pending change, black, grey
// while the control or an ancestor is disabled.
namespace controlCaption
{
constexpr int height = 18;
constexpr int distanceFromBottom = 38;
constexpr float fontHeight = 14.0f;

juce::Rectangle<int> getArea (int controlWidth, int controlHeight);

// The caption's font: bold while dirty; height 14.
juce::Font getFont (bool dirty);

// Black while the control and every ancestor are enabled, else grey.
juce::Colour getColour (const juce::Component& control);

// Draws the text centred on one line, with an ellipsis when too long, and
// leaves the caption's font and colour selected in g.
void draw (juce::Graphics& g, const juce::Component& control, const juce::String& text, bool dirty);
} // namespace controlCaption
