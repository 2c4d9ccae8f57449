#include "controls/CustomEnumSlider.h"

CustomEnumSlider::CustomEnumSlider (const juce::String& name, ValueNames names, int index)
    : CustomSlider (name, index)
{
    setTextBoxIsEditable (false);
    valueNames = std::move (names);

    // A table of one name still needs a range of some length; its second
    // value then shows an empty box.
    const int count = static_cast<int> (valueNames.size());
    setRange (0.0, count == 0 ? 255.0 : static_cast<double> (juce::jmax (1, count - 1)), 1.0);
}

CustomEnumSlider::CustomEnumSlider (const juce::String& name, ValueNames names, int index, int)
    : CustomEnumSlider (name, std::move (names), index)
{
    setTextBoxStyle (juce::Slider::TextBoxAbove, true, wideValueBoxWidth, getTextBoxHeight());
}

juce::String CustomEnumSlider::getTextFromValue (double value)
{
    if (valueNames.empty())
        return CustomSlider::getTextFromValue (value);

    const auto entry = valueNames.find (juce::roundToInt (value));
    return entry != valueNames.end() ? entry->second : juce::String();
}
