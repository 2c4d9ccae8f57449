#include "controls/StripButton.h"

#include "model/Constants.h"

StripButton::StripButton (const juce::String& name)
    : juce::ShapeButton (name, juce::Colours::grey, constants::dadOrange, constants::dadOrange)
{
}

StripButton::~StripButton() = default;

void StripButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Set on every paint, so the button fades as soon as it or an ancestor is
    // disabled (a disabled shape button always paints its normal colour).
    const auto normal = isEnabled() ? juce::Colours::grey : juce::Colours::grey.withAlpha ((juce::uint8) 0x66);
    setColours (normal, constants::dadOrange, constants::dadOrange);

    juce::ShapeButton::paintButton (g, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}
