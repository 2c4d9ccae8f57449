/*
 * Text helpers and drawing routines for the MIDI badges. Controller badges are placed around a
 * centre point and note badges from a top-left anchor. Both draw the learn frame first, then the
 * lightsteelblue box, then the text over the box.
 */
#include "controls/MidiBadge.h"

#include "controls/CustomLookAndFeel.h"
#include "model/Constants.h"

namespace midiBadge
{
juce::String controllerText (int mappedCC)
{
    return mappedCC < 0 ? juce::String ("-") : juce::String (mappedCC);
}

juce::String typeLetter (int ccType)
{
    return ccType == 0 ? "R" : "A";
}

juce::String noteName (int note)
{
    if (note < 0 || note > 127)
        return {};

    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // The octave is note / 12 - 2. Note 60 gives "C" and 5 - 2 = 3, so "C3"; 0 gives "C-2"; 127
    // gives "G8".
    return juce::String (names[note % 12]) + juce::String (note / 12 - 2);
}

void drawLearnFrame (juce::Graphics& g, juce::Rectangle<float> frame)
{
    g.setColour (constants::dadMidiLearn);
    g.drawRect (frame, 2.0f);
}

void drawControllerBadge (juce::Graphics& g, juce::Point<float> centre, juce::Rectangle<float> numberArea,
                          int mappedCC, int ccType, bool learnTarget, juce::Font letterFont)
{
    const auto cx = centre.x;
    const auto cy = centre.y;

    // The frame spans cx-12 to cx+12 and its 2-pixel outline lies inside that. Its inner edge
    // therefore meets the box, which spans cx-10 to cx+10, exactly.
    if (learnTarget)
        drawLearnFrame (g, { cx - 12.0f, cy - 10.0f, 24.0f, 20.0f });

    g.setColour (juce::Colours::lightsteelblue);
    g.fillRect (juce::Rectangle<float> (cx - 10.0f, cy - 8.0f, 20.0f, 16.0f));

    // The number always uses the regular font; letterFont affects only the type letter.
    auto numberFont = CustomLookAndFeel::getCustomFontRegular();
    numberFont.setHeight (14.0f);
    g.setColour (juce::Colours::black);
    g.setFont (numberFont);
    g.drawText (controllerText (mappedCC), numberArea, juce::Justification::centred, true);

    // The letter square sits above and to the left of the box: a centre of (50, 40) puts it from
    // (25, 19) to (36, 30).
    const juce::Rectangle<float> letterSquare (cx - 25.0f, cy - 21.0f, 11.0f, 11.0f);
    g.setColour (juce::Colours::lightsteelblue);
    g.fillRect (letterSquare);

    // letterFont is taken by value, so setting its height changes only this copy.
    letterFont.setHeight (12.0f);
    g.setColour (constants::dadMidiLearn);
    g.setFont (letterFont);
    g.drawText (typeLetter (ccType), letterSquare, juce::Justification::centred, true);
}

void drawNoteBadge (juce::Graphics& g, juce::Point<float> anchor, const juce::String& text,
                    juce::Colour textColour, bool learnTarget, const juce::Font& font)
{
    if (learnTarget)
        drawLearnFrame (g, { anchor.x - 2.0f, anchor.y - 2.0f, 34.0f, 20.0f });

    const juce::Rectangle<float> box (anchor.x, anchor.y, 30.0f, 16.0f);
    g.setColour (juce::Colours::lightsteelblue);
    g.fillRect (box);

    g.setColour (textColour);
    g.setFont (font);
    g.drawText (text, box, juce::Justification::centred, true);
}
} // namespace midiBadge
