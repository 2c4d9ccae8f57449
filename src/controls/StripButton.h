#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small icon button of the strips (Init, Save, Undo, Redo; the kit's
// Undo). The editor tells them apart by their component names. Grey, orange
// under the mouse and while pressed, faded while disabled.
class StripButton : public juce::ShapeButton
{
public:
    explicit StripButton (const juce::String& name);
    ~StripButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripButton)
};
