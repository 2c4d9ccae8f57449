/*
 * An LED toggle button whose painting draws the base button and then, only while MIDI learn is on,
 * a controller badge over it. The badge shows the mapped controller number and the mapping type
 * letter, with a learn frame when this button is the learn target.
 */
#include "controls/CustomToggleButton.h"

#include "controls/CustomLookAndFeel.h"
#include "controls/MidiBadge.h"

CustomToggleButton::CustomToggleButton (const juce::String& name, bool, int parameterIndex)
    : CustomButton (name)
{
    paramIndex = parameterIndex;
    setToggleable (true);
    setClickingTogglesState (true);
    // The button starts on, and dontSendNotification keeps construction from reaching any
    // listener.
    setToggleState (true, juce::dontSendNotification);
}

CustomToggleButton::~CustomToggleButton() = default;

void CustomToggleButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    CustomButton::paintButton (g, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    if (! midiLearnActive.load())
        return;

    // Read once: the MIDI input thread may rewrite it meanwhile.
    const int cc = mappedCC.load();
    const auto centre = getBadgeCentre();
    // A 30 x 16 text box centred on the badge centre: a centre of (50, 40) gives a box from (35,
    // 32) to (65, 48).
    const juce::Rectangle<float> numberArea (centre.x - 15.0f, centre.y - 8.0f, 30.0f, 16.0f);

    // Number and letter stay regular even while the caption is bold.
    midiBadge::drawControllerBadge (g, centre, numberArea, cc, ccType.load(), isLearnTarget.load(),
                                    CustomLookAndFeel::getCustomFontRegular());
}
