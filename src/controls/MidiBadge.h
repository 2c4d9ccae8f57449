#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The MIDI badge that knobs and LED buttons draw while MIDI learn is on.
namespace midiBadge
{
// The mapped controller number, "-" for none (any negative number).
juce::String controllerText (int mappedCC);

// "R" for a relative mapping (0), "A" for any other type.
juce::String typeLetter (int ccType);

// Note name with sharps and octave, note 60 being "C3"; empty outside 0..127.
juce::String noteName (int note);

// A 2-pixel outline lying inside the rectangle, in dadMidiLearn: the frame
// around the badge of the current learn target.
void drawLearnFrame (juce::Graphics& g, juce::Rectangle<float> frame);

// A controller badge whose box is centred on `centre`: the learn frame
// (centre - (12, 10), 24 x 20) when the control is the learn target; the
// lightsteelblue box (centre - (10, 8), 20 x 16); the controller number in
// black, regular font at height 14, centred in numberArea; the lightsteelblue
// letter square (centre - (25, 21), 11 x 11) with the mapping type letter in
// dadMidiLearn, in letterFont at height 12.
void drawControllerBadge (juce::Graphics& g, juce::Point<float> centre, juce::Rectangle<float> numberArea,
                          int mappedCC, int ccType, bool learnTarget, juce::Font letterFont);

// A note badge whose 30 x 16 box has its top left at `anchor`: the learn
// frame (anchor - (2, 2), 34 x 20) when the button is the learn target, the
// lightsteelblue box, and the text centred in it in the given font and colour.
void drawNoteBadge (juce::Graphics& g, juce::Point<float> anchor, const juce::String& text,
                    juce::Colour textColour, bool learnTarget, const juce::Font& font);
} // namespace midiBadge
