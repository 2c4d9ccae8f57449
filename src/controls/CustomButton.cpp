/*
 * Implements the LED button. paintButton recomputes the lamp square on every paint, and hitTest
 * reads it, so click area and drawing stay in step. Load, save and reset go through the data
 * callbacks, and each does nothing while its callback is unset.
 */
#include "controls/CustomButton.h"

#include "controls/ControlCaption.h"
#include "model/Constants.h"

CustomButton::CustomButton (const juce::String& name)
    : juce::Button (name)
{
}

CustomButton::~CustomButton() = default;

bool CustomButton::hitTest (int x, int y)
{
    // ledBounds is empty until the first paint, so before then no point hits the button.
    return ledBounds.contains (x, y);
}

juce::Rectangle<float> CustomButton::getLedArea (int width, int height)
{
    const auto halfW = width / 2;
    const auto halfH = height / 2;
    // For an 80 by 60 button, r is 12, and the lamp is at x 28, y 17.1, 24 square.
    const auto r = 0.4f * (float) juce::jmin (halfW, halfH);

    // Centred horizontally, 5 percent of the gap above it higher than centred.
    return { (float) halfW - r, ((float) halfH - r) * 0.95f, 2.0f * r, 2.0f * r };
}

void CustomButton::paintButton (juce::Graphics& g, bool /*shouldDrawButtonAsHighlighted*/, bool shouldDrawButtonAsDown)
{
    const auto led = getLedArea (getWidth(), getHeight());
    ledBounds = { juce::roundToInt (led.getX()), juce::roundToInt (led.getY()),
                  juce::roundToInt (led.getWidth()), juce::roundToInt (led.getHeight()) };

    // Pressed or toggled on draws a light fill with a red inner ring; off draws solid red. Both
    // states then get the grey outer ring.
    if (shouldDrawButtonAsDown || getToggleState())
    {
        g.setColour (constants::dadRedLight);
        g.fillEllipse (led);
        g.setColour (constants::dadRed);
        g.drawEllipse (led.reduced (1.0f), 2.0f);
    }
    else
    {
        g.setColour (constants::dadRed);
        g.fillEllipse (led);
    }

    g.setColour (constants::dadLightGrey);
    g.drawEllipse (led, 2.0f);

    controlCaption::draw (g, *this, getButtonText(), isDirty());
}

juce::Point<float> CustomButton::getBadgeCentre() const
{
    return { (float) (getWidth() / 2), (float) (getHeight() / 2 - 2) };
}

bool CustomButton::isDirty() const
{
    return boundParameterIsDirty();
}

void CustomButton::loadValueFromDataModel (juce::NotificationType notification)
{
    if (dataGetter)
        setToggleState (dataGetter() != 0, notification);
}

void CustomButton::saveValueToDataModel()
{
    if (dataSetter)
        dataSetter (getToggleState() ? 1 : 0);
}

void CustomButton::resetValue (juce::NotificationType notification)
{
    if (! dataReset)
        return;

    dataReset();
    // Reloads after the reset so the button shows the value the reset left in the model.
    loadValueFromDataModel (notification);
}

InstrumentStripComponent* CustomButton::getLinkedInstrumentStrip() const
{
    return findVoiceStripOf (*this);
}
