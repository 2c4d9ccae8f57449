#include "controls/CustomSlider.h"

#include <algorithm>

CustomSlider::CustomSlider()
    : CustomSlider (juce::String(), 0)
{
}

CustomSlider::CustomSlider (const juce::String& name, int index)
    : InstrumentParamControl (index),
      caption (name)
{
    setLookAndFeel (&sliderLookAndFeel);
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::TextBoxAbove, false, valueBoxWidth, valueBoxHeight);
    setColour (juce::Slider::textBoxHighlightColourId, juce::Colours::blue);
    setRange (0.0, 255.0, 1.0);
    savedMinimum = getMinimum();
    savedMaximum = getMaximum();
    // Shift swaps a plain drag for a velocity drag.
    setVelocityModeParameters (0.05, 1, 0.1, true, juce::ModifierKeys::shiftModifier);
}

CustomSlider::CustomSlider (const juce::String& name, int index, const std::vector<int>& jumpValueList)
    : CustomSlider (name, index)
{
    // Snapping walks the list in order, so keep it ascending whatever is given.
    jumpValues = jumpValueList;
    std::sort (jumpValues.begin(), jumpValues.end());
    jumpValues.erase (std::unique (jumpValues.begin(), jumpValues.end()), jumpValues.end());
}

CustomSlider::CustomSlider (const juce::String& name, int index, double maximum, double interval, double)
    : CustomSlider (name, index)
{
    setRange (0.0, maximum, interval);
    savedMinimum = getMinimum();
    savedMaximum = getMaximum();
}

CustomSlider::~CustomSlider()
{
    // The framework must never hold a look-and-feel that is already gone.
    setLookAndFeel (nullptr);
}

bool CustomSlider::hitTest (int x, int y)
{
    return knobBounds.contains (x, y);
}

double CustomSlider::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    if (! useJumpValueList || jumpValues.empty())
        return attemptedValue;

    const int v = juce::roundToInt (attemptedValue);
    const int n = static_cast<int> (jumpValues.size());

    for (int i = 0; i < n; ++i)
    {
        const int entry = jumpValues[static_cast<size_t> (i)];

        if (v == entry || entry > v)
        {
            jumpIndex = i;
            return entry;
        }

        if (i < n - 1)
        {
            const int next = jumpValues[static_cast<size_t> (i + 1)];

            if (next > v)
            {
                // A tie goes to the upper entry.
                jumpIndex = (v - entry < next - v) ? i : i + 1;
                return jumpValues[static_cast<size_t> (jumpIndex)];
            }
        }
    }

    jumpIndex = n - 1;
    return jumpValues.back();
}

double CustomSlider::getValueFromText (const juce::String& text)
{
    auto t = text.trim();
    if (const auto suffix = getTextValueSuffix(); suffix.isNotEmpty() && t.endsWith (suffix))
        t = t.dropLastCharacters (suffix.length()).trimEnd();

    // Sign, digits, at most one point, and at least one digit.
    const auto digits = t.startsWithChar ('+') || t.startsWithChar ('-') ? t.substring (1) : t;
    const bool isNumber = digits.containsOnly ("0123456789.")
                          && digits.containsAnyOf ("0123456789")
                          && digits.indexOfChar ('.') == digits.lastIndexOfChar ('.');

    return isNumber ? t.getDoubleValue() : getValue();
}

void CustomSlider::setTooltip (const juce::String& newTooltip)
{
    juce::Slider::setTooltip (newTooltip);

    for (auto* child : getChildren())
        if (auto* valueBox = dynamic_cast<juce::Label*> (child))
            valueBox->setTooltip (newTooltip);
}

int CustomSlider::neighbourJumpIndex (bool upwards) const
{
    // Taken from the value itself rather than jumpIndex: a value set by
    // program (a load, an absolute controller) does not pass the snap.
    const int v = juce::roundToInt (getValue());
    const int n = static_cast<int> (jumpValues.size());

    if (upwards)
    {
        for (int i = 0; i < n; ++i)
            if (jumpValues[static_cast<size_t> (i)] > v)
                return i;
        return -1;
    }

    for (int i = n - 1; i >= 0; --i)
        if (jumpValues[static_cast<size_t> (i)] < v)
            return i;
    return -1;
}

void CustomSlider::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // isEnabled looks at every ancestor too: nothing moves while MIDI learn
    // disables the strips.
    if (! isEnabled())
        return;

    const bool upwards = wheel.deltaY > 0.0f;
    double newValue = getValue();

    if (useJumpValueList && ! jumpValues.empty())
    {
        const int index = neighbourJumpIndex (upwards);
        if (index < 0)
            return;

        jumpIndex = index;
        newValue = jumpValues[static_cast<size_t> (index)];
    }
    else
    {
        const double interval = getInterval();
        newValue += upwards ? interval : -interval;
    }

    setValue (newValue, juce::sendNotificationAsync);
}

int CustomSlider::stepThreshold() const noexcept
{
    const double interval = getInterval();
    const double length = getMaximum() - getMinimum();
    const int cap = std::max (1, static_cast<int> (maxStepThreshold));

    // A continuous range or one of more than 255 intervals: 255 div steps
    // would be 0, which would let a step of 0 (or one against the lower end)
    // move the knob upwards.
    if (interval <= 0.0 || length / interval >= 255.5)
        return 1;

    const int steps = juce::roundToInt (length / interval);

    // No whole interval: nothing to divide by; the knob hardly moves anyway.
    if (steps <= 0)
        return cap;

    return juce::jlimit (1, cap, 255 / steps);
}

void CustomSlider::changeSteppedValue (int step)
{
    const double v = getValue();
    const double minimum = getMinimum();
    const double maximum = getMaximum();
    const double interval = getInterval();

    if ((stepAccumulator > 0 && step < 0) || (stepAccumulator < 0 && step > 0))
        stepAccumulator = 0;

    if ((v <= minimum && step < 0) || (v >= maximum && step > 0))
        stepAccumulator = 0;
    else
        stepAccumulator += step;

    const int threshold = stepThreshold();

    // A value set by program can lie between two list entries; its snapped
    // target may then lie behind it. The knob only ever moves in the step's
    // direction and otherwise keeps gathering steps.
    if (stepAccumulator >= threshold)
    {
        const double target = snapValue (useJumpValueList ? v + stepAccumulator : v + interval, notDragging);
        if (target > v)
        {
            stepAccumulator = 0;
            setValue (target, juce::sendNotificationAsync);
        }
    }
    else if (stepAccumulator <= -threshold)
    {
        const double target = snapValue (useJumpValueList ? v + stepAccumulator : v - interval, notDragging);
        if (target < v)
        {
            stepAccumulator = 0;
            setValue (target, juce::sendNotificationAsync);
        }
    }
}

void CustomSlider::setUseJumpValueList (bool on)
{
    // An empty list has nothing to restrict the knob to: it stays free.
    useJumpValueList = on && ! jumpValues.empty();

    if (useJumpValueList)
    {
        setValue (snapValue (getValue(), notDragging), juce::dontSendNotification);

        const double newMaximum = jumpValues.back();
        const double newMinimum = std::min (newMaximum, getMinimum());

        // A list whose last entry lies at the range's lower end leaves no
        // range to narrow to; the value is still snapped.
        if (newMaximum > newMinimum)
            setRange (newMinimum, newMaximum, getInterval());
    }
    else
    {
        setRange (savedMinimum, savedMaximum, getInterval());
    }

    saveValueToDataModel();
    repaint();
}

bool CustomSlider::isDirty() const
{
    return boundParameterIsDirty();
}

void CustomSlider::loadValueFromDataModel (juce::NotificationType notification)
{
    if (dataGetter)
        setValue (dataGetter(), notification);
}

void CustomSlider::saveValueToDataModel()
{
    if (! dataSetter)
        return;

    // A value off the knob's grid (a stored detune of 100 on steps of 16)
    // shows as its nearest step; what the knob merely shows rounded is no
    // edit, and the value stays as it is. A value outside the knob's range
    // is no such case: the knob's limit is written.
    if (dataGetter)
    {
        const double held = dataGetter();
        const juce::NormalisableRange<double> grid (getMinimum(), getMaximum(), getInterval());
        if (held >= getMinimum() && held <= getMaximum() && grid.snapToLegalValue (held) == getValue())
            return;
    }

    dataSetter (static_cast<std::uint8_t> (static_cast<int> (getValue()) & 0xFF));
}

void CustomSlider::resetValue (juce::NotificationType notification)
{
    if (! dataReset)
        return;

    dataReset();
    loadValueFromDataModel (notification);
}

InstrumentStripComponent* CustomSlider::getLinkedInstrumentStrip() const
{
    return findVoiceStripOf (*this);
}
