/*
 * Checks CustomEnumSlider, a knob over a table of numbered names. Its range runs from 0 to the
 * table's last key in steps of 1, and the read-only value box above it shows the name for the
 * rounded value. An empty table falls back to plain numbers from 0 to 255. The box is 50 wide for
 * the two-name table and 65 for the four-name one, and steps from the wheel and from
 * changeSteppedValue are checked against the table's ends.
 */
#include "KnobTestSupport.h"
#include "controls/CustomEnumSlider.h"

#include <gtest/gtest.h>

namespace
{
// Both tables are keyed from 0 without gaps, and their maxima come out as 1 and 3.
const CustomEnumSlider::ValueNames offOn { { 0, "OFF" }, { 1, "ON" } };
const CustomEnumSlider::ValueNames waveforms { { 0, "Triangle" }, { 1, "Saw" }, { 2, "Square" }, { 3, "Random" } };
} // namespace

TEST (CustomEnumSlider, RangeRunsOverTheNames)
{
    CustomEnumSlider reverse ("Reverse", offOn, 4);
    EXPECT_EQ (reverse.getMinimum(), 0.0);
    EXPECT_EQ (reverse.getMaximum(), 1.0);
    EXPECT_EQ (reverse.getInterval(), 1.0);
    EXPECT_EQ (reverse.paramIndex, 4);
    EXPECT_EQ (reverse.getCaption(), "Reverse");
    EXPECT_FALSE (reverse.isTextBoxEditable());
    EXPECT_EQ (reverse.getTextBoxPosition(), juce::Slider::TextBoxAbove);
    EXPECT_EQ (reverse.getTextBoxWidth(), 50);
    EXPECT_EQ (reverse.getTextBoxHeight(), 19);

    CustomEnumSlider waveform ("Wave", waveforms, 0, 0);
    EXPECT_EQ (waveform.getMaximum(), 3.0);
    EXPECT_FALSE (waveform.isTextBoxEditable());
    EXPECT_EQ (waveform.getTextBoxWidth(), 65);
    EXPECT_EQ (waveform.getTextBoxHeight(), 19);
}

TEST (CustomEnumSlider, ValueBoxShowsTheNameOfTheValue)
{
    CustomEnumSlider waveform ("Wave", waveforms, 0, 0);
    waveform.setBounds (0, 0, 70, 100);
    auto* box = knobTest::valueBoxOf (waveform);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getBounds().getWidth(), 65);

    const std::pair<double, const char*> cases[] = { { 0.0, "Triangle" }, { 1.0, "Saw" }, { 3.0, "Random" }, { 2.0, "Square" } };
    for (const auto& [value, name] : cases)
    {
        waveform.setValue (value);
        EXPECT_EQ (box->getText(), name);
    }

    // getTextFromValue rounds before the lookup, so 1.4 gives key 1.
    EXPECT_EQ (waveform.getTextFromValue (1.4), "Saw");
    EXPECT_EQ (waveform.getTextFromValue (2.5), "Square") << "halves go to the even neighbour";
    EXPECT_EQ (waveform.getTextFromValue (7.0), "") << "no name, no text";
}

TEST (CustomEnumSlider, EmptyTableShowsPlainNumbersOverAByteRange)
{
    CustomEnumSlider knob ("Bank", {}, 0);
    knob.setBounds (0, 0, 70, 100);
    EXPECT_EQ (knob.getMaximum(), 255.0);
    knob.setValue (17.0);
    auto* box = knobTest::valueBoxOf (knob);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), "17");
}

TEST (CustomEnumSlider, TableOfOneNameStillGetsAValidRange)
{
    CustomEnumSlider knob ("Single", { { 0, "Only" } }, 0);
    EXPECT_EQ (knob.getMinimum(), 0.0);
    // Only key 0 exists, yet the maximum must still be greater than the minimum.
    EXPECT_GT (knob.getMaximum(), knob.getMinimum());
    EXPECT_EQ (knob.getTextFromValue (0.0), "Only");
}

TEST (CustomEnumSlider, WheelAndControllerStepsStayInsideTheNames)
{
    CustomEnumSlider reverse ("Reverse", offOn, 4);
    reverse.setValue (1.0);
    // At the top of the two-name range, one wheel step up stays at 1, and one step down reaches 0.
    knobTest::turnWheel (reverse, 1.0f);
    EXPECT_EQ (reverse.getValue(), 1.0);
    knobTest::turnWheel (reverse, -1.0f);
    EXPECT_EQ (reverse.getValue(), 0.0);

    // Four names, three intervals: 255 div 3 is 85, capped at 12 steps per move.
    CustomEnumSlider waveform ("Wave", waveforms, 0, 0);
    for (int i = 0; i < 11; ++i)
        waveform.changeSteppedValue (1);
    // Eleven single steps leave the value at 0; only the twelfth moves it to the next name.
    EXPECT_EQ (waveform.getValue(), 0.0);
    waveform.changeSteppedValue (1);
    EXPECT_EQ (waveform.getValue(), 1.0);
}
