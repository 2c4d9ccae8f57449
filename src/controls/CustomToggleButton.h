#pragma once

#include "controls/CustomButton.h"

// An LED button that toggles when its lamp is clicked; starts on. Bound to a
// boolean parameter (a voice's Velocity switch). While MIDI learn is on it
// shows its mapped controller and mapping type.
class CustomToggleButton : public CustomButton
{
public:
    // The bool is not used. The parameter index may also be set afterwards,
    // before binding.
    CustomToggleButton (const juce::String& name, bool unused = false, int parameterIndex = 0);
    ~CustomToggleButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomToggleButton)
};
