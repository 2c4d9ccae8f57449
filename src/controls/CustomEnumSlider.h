#pragma once

// A rotary knob over the values 0 to n - 1 of a table of n names, showing the
// current value's name in a value box that cannot be typed into.

#include "controls/CustomSlider.h"

#include <map>

class CustomEnumSlider : public CustomSlider
{
public:
    using ValueNames = std::map<int, juce::String>;

    static constexpr int wideValueBoxWidth = 65;

    CustomEnumSlider (const juce::String& name, ValueNames names, int paramIndex);
    // The wider value box for long names; the last argument is taken for
    // compatibility with the editor's calls and not used.
    CustomEnumSlider (const juce::String& name, ValueNames names, int paramIndex, int unused);
    ~CustomEnumSlider() override = default;

    juce::String getTextFromValue (double value) override;

    const ValueNames& getValueNames() const noexcept { return valueNames; }

private:
    ValueNames valueNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomEnumSlider)
};
