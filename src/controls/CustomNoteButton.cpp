/*
 * Paints a note button as the base button, plus, while MIDI learn is on, a badge naming the note
 * that plays it.
 */
#include "controls/CustomNoteButton.h"

#include "controls/MidiBadge.h"

CustomNoteButton::CustomNoteButton (const juce::String& name, int deviceNoteToPlay)
    : CustomButton (name), deviceNote (deviceNoteToPlay)
{
}

CustomNoteButton::~CustomNoteButton() = default;

void CustomNoteButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    CustomButton::paintButton (g, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    if (! midiLearnActive.load())
        return;

    // Read once into a local so the test and the name agree even if the MIDI thread rewrites
    // mappedNote in between.
    const int learned = mappedNote.load();
    const bool isMapped = learned >= 0;
    // A badge centre of (40, 20) gives an anchor of (25, 12).
    const auto anchor = getBadgeCentre() - juce::Point<float> (15.0f, 8.0f);

    // The caption's font is still selected: regular, since a note button is
    // never dirty.
    midiBadge::drawNoteBadge (g, anchor, midiBadge::noteName (isMapped ? learned : deviceNote),
                              isMapped ? juce::Colours::black : juce::Colours::grey,
                              isLearnTarget.load(), g.getCurrentFont());
}
