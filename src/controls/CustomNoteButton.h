#pragma once

#include "controls/CustomButton.h"

#include <atomic>

// An LED button that plays a fixed note on the device (the editor sends it
// when the button is pressed) and lights while that note arrives. Unbound.
// While MIDI learn is on it shows the name of the incoming note that plays
// it, or its own note in grey when none does.
class CustomNoteButton : public CustomButton
{
public:
    CustomNoteButton (const juce::String& name, int deviceNoteToPlay);
    ~CustomNoteButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    const int deviceNote;

    // The smallest incoming note the note map routes onto deviceNote, or -1.
    // Rewritten by note learn on the MIDI input thread.
    std::atomic<int> mappedNote { -1 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomNoteButton)
};
