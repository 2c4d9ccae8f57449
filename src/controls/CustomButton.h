#pragma once

#include "controls/InstrumentParamControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The LED button: a round lamp with its caption (the button's text) under
// it. Only the lamp takes clicks; clicks beside it fall through to the strip
// behind. Unbound it stores, loads and resets nothing (the kit's Save
// button); bound, it shows its parameter as off (0) or on (anything else).
class CustomButton : public juce::Button,
                     public InstrumentParamControl
{
public:
    explicit CustomButton (const juce::String& name);
    ~CustomButton() override;

    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    bool isDirty() const override;
    void loadValueFromDataModel (juce::NotificationType notification) override;
    void saveValueToDataModel() override;
    void resetValue (juce::NotificationType notification) override;
    InstrumentStripComponent* getLinkedInstrumentStrip() const override;

    // The lamp's square for a button of the given size, in floats, and as
    // the integers that take clicks.
    static juce::Rectangle<float> getLedArea (int width, int height);

    int captionHeight = 18;

    // The lamp's square as last painted; empty before the first paint.
    juce::Rectangle<int> ledBounds;

protected:
    // The centre of the MIDI badge's box: (width div 2, height div 2 - 2).
    juce::Point<float> getBadgeCentre() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomButton)
};
