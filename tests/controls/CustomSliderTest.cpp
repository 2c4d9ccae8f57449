/*
 * Tests for CustomSlider, a rotary knob on 0 to 255 in steps of 1 by default. It can also take its
 * own range or a list of allowed values ("jump list"). The tests cover snapping to the list, mouse
 * drags, typed values, wheel events, and controller steps that accumulate until they reach a
 * threshold. They also cover switching the list on and off and binding to an instrument strip's
 * working copy. Wheel and controller moves change the value at once but notify listeners later.
 * The tests pump the message loop to see that later notification.
 */
#include "KnobTestSupport.h"
#include "TestSupport.h"
#include "controls/CustomSlider.h"
#include "model/Constants.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using knobTest::drag;
using knobTest::turnWheel;

// Counts value-change callbacks. Tests check the count straight after an edit to tell synchronous
// notification from asynchronous.
struct CountingListener : juce::Slider::Listener
{
    int changes = 0;
    void sliderValueChanged (juce::Slider*) override { ++changes; }
};

// A knob as the editor lays it out, 70 x 100, painted once so that it takes clicks.
struct KnobFixture : ::testing::Test
{
    CustomSlider knob { "Tune", 0 };

    // Gives the knob real bounds so drag distances have a size to be measured against.
    void SetUp() override { knob.setBounds (0, 0, 70, 100); }
};

struct PitchKnobFixture : ::testing::Test
{
    // The semitone list is handed over but stays off until a test calls setUseJumpValueList(true).
    CustomSlider pitch { "Pitch", 1, instruments::valueListKickPitchSemitone };

    void SetUp() override { pitch.setBounds (0, 0, 70, 100); }
};

// Horizontally centred in the 70-pixel-wide bounds, so a drag starts on the knob rather than on
// the text box above it.
const juce::Point<float> discCentre { 35.0f, 42.0f };
} // namespace

//==============================================================================
TEST (CustomSliderSetup, DefaultsAreThoseOfAnEditableRotaryKnob)
{
    CustomSlider knob ("Decay", 3);

    EXPECT_EQ (knob.getCaption(), "Decay");
    // The caption passed to the constructor is kept apart from the component name, which stays
    // empty.
    EXPECT_TRUE (knob.getName().isEmpty());
    EXPECT_EQ (knob.paramIndex, 3);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxAbove);
    EXPECT_TRUE (knob.isTextBoxEditable());
    EXPECT_EQ (knob.getTextBoxWidth(), 50);
    EXPECT_EQ (knob.getTextBoxHeight(), 19);
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 255.0);
    EXPECT_EQ (knob.getInterval(), 1.0);
    EXPECT_FALSE (knob.getVelocityBasedMode());
    // These three values set how velocity mode would respond; velocity mode itself is off by
    // default (checked just above).
    EXPECT_DOUBLE_EQ (knob.getVelocitySensitivity(), 0.05);
    EXPECT_EQ (knob.getVelocityThreshold(), 1);
    EXPECT_DOUBLE_EQ (knob.getVelocityOffset(), 0.1);
    EXPECT_TRUE (knob.getVelocityModeIsSwappable());
    EXPECT_EQ (knob.findColour (juce::Slider::textBoxHighlightColourId), juce::Colours::blue);
    // The knob installs its own nested look-and-feel type instead of inheriting the parent's.
    EXPECT_NE (dynamic_cast<CustomSlider::CustomSliderLookAndFeel*> (&knob.getLookAndFeel()), nullptr);
    EXPECT_FALSE (knob.isUsingJumpValueList());
}

TEST (CustomSliderSetup, RangeConstructorSetsAndKeepsTheRange)
{
    // The arguments after the index are read in the order maximum, interval, minimum: 240, 16 and
    // 0 give a range of 0 to 240 in steps of 16.
    CustomSlider detune ("Detune", 2, 240.0, 16.0, 0.0);
    EXPECT_EQ (detune.getMinimum(), 0.0);
    EXPECT_EQ (detune.getMaximum(), 240.0);
    EXPECT_EQ (detune.getInterval(), 16.0);

    // Switching the (empty) list off gives back this range, not 0 to 255.
    detune.setUseJumpValueList (false);
    EXPECT_EQ (detune.getMaximum(), 240.0);
    EXPECT_EQ (detune.getInterval(), 16.0);
}

//==============================================================================
TEST (CustomSliderSnap, NearestEntryWithTiesGoingUp)
{
    CustomSlider knob ("Test", 0, { 0, 2, 5, 7 });
    // A list given to the constructor is not used until it is switched on here.
    knob.setUseJumpValueList (true);

    struct Case { double attempted; double expected; int index; };
    const Case cases[] = {
        { 3.4, 2.0, 1 },   // nearer to 2
        { 3.5, 5.0, 2 },   // rounds to 4 (half to even), nearer to 5
        { 6.0, 7.0, 3 },   // tie between 5 and 7: the upper one
        { 1.0, 2.0, 1 },   // tie between 0 and 2
        { 5.0, 5.0, 2 },   // an entry itself
        { 300.0, 7.0, 3 }, // above the list
        { -4.0, 0.0, 0 },  // below the list
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (knob.snapValue (c.attempted, juce::Slider::absoluteDrag), c.expected) << c.attempted;
        // snapValue records the position of the chosen entry as a side effect. The wheel and step
        // code later start from that position.
        EXPECT_EQ (knob.getJumpIndex(), c.index) << c.attempted;
    }
}

TEST (CustomSliderSnap, SemitoneListSnapsToItsEntries)
{
    CustomSlider pitch ("Pitch", 1, instruments::valueListKickPitchSemitone);
    pitch.setUseJumpValueList (true);

    struct Case { double attempted; int expected; };
    const Case cases[] = {
        { 24.4, 23 }, { 24.6, 27 }, { 25.0, 27 }, // 25 lies midway between 23 and 27
        { 29.0, 31 },                             // midway between 27 and 31
        { 6.5, 5 },                               // 6 (half to even) is nearer to 5
        { 9.5, 11 },                              // 10 is nearer to 11
        { 191.0, 192 }, { 255.0, 192 },
    };

    for (const auto& c : cases)
    {
        const auto snapped = pitch.snapValue (c.attempted, juce::Slider::absoluteDrag);
        EXPECT_EQ (snapped, c.expected) << c.attempted;
        const auto& list = instruments::valueListKickPitchSemitone;
        ASSERT_GE (pitch.getJumpIndex(), 0);
        ASSERT_LT (pitch.getJumpIndex(), static_cast<int> (list.size()));
        EXPECT_EQ (list[static_cast<size_t> (pitch.getJumpIndex())], c.expected);
    }
}

TEST (CustomSliderSnap, LeavesValuesAloneWhileTheListIsOff)
{
    CustomSlider pitch ("Pitch", 1, instruments::valueListKickPitchSemitone);
    // With the list off, 24.4 comes back unchanged; snapValue does not even round it to the
    // interval of 1.
    EXPECT_EQ (pitch.snapValue (24.4, juce::Slider::absoluteDrag), 24.4);
}

//==============================================================================
TEST_F (KnobFixture, DragUpOrRightMovesByTheDistanceOverTheWholeRange)
{
    CountingListener listener;
    knob.addListener (&listener);

    drag (knob, discCentre, 0.0f, -50.0f); // 50 of 250 pixels: a fifth of 255
    // A drag notifies listeners synchronously, unlike the wheel and controller steps tested
    // further down.
    EXPECT_EQ (knob.getValue(), 51.0);
    EXPECT_GT (listener.changes, 0) << "a drag notifies at once";

    knob.setValue (0.0);
    // A rightward drag counts like an upward one of the same length, as the rotary
    // horizontal-vertical style implies: 50 pixels again gives 51.
    drag (knob, discCentre, 50.0f, 0.0f);
    EXPECT_EQ (knob.getValue(), 51.0);

    // 500 pixels downward would be 510 below the start; the value stops at the minimum of 0.
    drag (knob, discCentre, 0.0f, 500.0f);
    EXPECT_EQ (knob.getValue(), 0.0);
    knob.removeListener (&listener);
}

TEST_F (PitchKnobFixture, DragSnapsToTheSemitoneList)
{
    pitch.setUseJumpValueList (true);
    pitch.setValue (0.0);

    // The list's top entry, 192, is now the maximum, so distance scales against 192, not 255. 7.68
    // rounds to 8, which is itself an entry.
    drag (pitch, discCentre, 0.0f, -10.0f); // 192 * 10 / 250 = 7.68
    EXPECT_EQ (pitch.getValue(), 8.0);

    pitch.setValue (0.0);
    drag (pitch, discCentre, 0.0f, -32.5f); // 24.96 rounds to 25, midway between 23 and 27
    EXPECT_EQ (pitch.getValue(), 27.0);

    pitch.setValue (0.0);
    drag (pitch, discCentre, 0.0f, -31.5f); // 24.19 rounds to 24, nearer to 23
    EXPECT_EQ (pitch.getValue(), 23.0);
}

TEST_F (KnobFixture, TypedValueIsTakenClampedAndSnapped)
{
    auto* box = knobTest::valueBoxOf (knob);
    ASSERT_NE (box, nullptr);

    box->setText ("100", juce::sendNotificationSync);
    // Typing into the value box goes through the same path as any edit, so the value changes
    // synchronously.
    EXPECT_EQ (knob.getValue(), 100.0);

    box->setText ("300", juce::sendNotificationSync);
    EXPECT_EQ (knob.getValue(), 255.0);
    // After clamping, the box is rewritten with the clamped value rather than keeping the text
    // that was typed.
    EXPECT_EQ (box->getText(), "255");
}

TEST_F (PitchKnobFixture, TypedValueSnapsToTheSemitoneList)
{
    pitch.setUseJumpValueList (true);
    auto* box = knobTest::valueBoxOf (pitch);
    ASSERT_NE (box, nullptr);

    // "3" lies between the entries 2 and 5 and is nearer to 2. "1000" is first held to the list's
    // maximum of 192.
    const std::pair<const char*, double> cases[] = { { "25", 27.0 }, { "24", 23.0 }, { "1000", 192.0 }, { "3", 2.0 } };
    for (const auto& [typed, expected] : cases)
    {
        box->setText (typed, juce::sendNotificationSync);
        EXPECT_EQ (pitch.getValue(), expected) << typed;
        EXPECT_EQ (box->getText(), juce::String (static_cast<int> (expected))) << typed;
    }
}

//==============================================================================
TEST_F (KnobFixture, WheelMovesOneIntervalPerEvent)
{
    struct Case { double from; float delta; double expected; };
    // Each event moves exactly one interval, whatever the size of the delta. A delta of 0 counts
    // as downward: 100 becomes 99. Turns are clamped at either end.
    const Case cases[] = {
        { 100.0, 0.1f, 101.0 }, { 100.0, 5.0f, 101.0 }, { 100.0, -3.0f, 99.0 },
        { 100.0, 0.0f, 99.0 },  { 255.0, 1.0f, 255.0 }, { 0.0, -1.0f, 0.0 },
    };

    for (const auto& c : cases)
    {
        knob.setValue (c.from, juce::dontSendNotification);
        turnWheel (knob, c.delta);
        EXPECT_EQ (knob.getValue(), c.expected) << c.from << " " << c.delta;
    }

    // With a range of 0 to 252 in steps of 4, one wheel event moves 100 to 104.
    CustomSlider decay ("Decay", 3, 252.0, 4.0, 0.0);
    decay.setValue (100.0);
    turnWheel (decay, 1.0f);
    EXPECT_EQ (decay.getValue(), 104.0);
}

TEST_F (KnobFixture, WheelDoesNothingInADisabledStrip)
{
    juce::Component strip;
    strip.addAndMakeVisible (knob);
    knob.setValue (100.0);

    // Disabling the parent is enough; the knob itself is never disabled directly, yet the wheel is
    // ignored.
    strip.setEnabled (false);
    turnWheel (knob, 1.0f);
    EXPECT_EQ (knob.getValue(), 100.0);

    strip.setEnabled (true);
    turnWheel (knob, 1.0f);
    EXPECT_EQ (knob.getValue(), 101.0);
}

TEST_F (KnobFixture, WheelNotifiesAsynchronously)
{
    CountingListener listener;
    knob.addListener (&listener);
    knob.setValue (100.0, juce::dontSendNotification);

    turnWheel (knob, 1.0f);
    EXPECT_EQ (knob.getValue(), 101.0);
    // The value has already moved, but no listener has been told yet.
    EXPECT_EQ (listener.changes, 0);
    // pumpMessagesUntil runs the message loop until the one deferred notification arrives.
    EXPECT_TRUE (testSupport::pumpMessagesUntil ([&] { return listener.changes == 1; }));
    knob.removeListener (&listener);
}

TEST_F (PitchKnobFixture, WheelWalksTheListEntryByEntry)
{
    pitch.setUseJumpValueList (true);

    pitch.setValue (5.0);
    // Moves to the next list entry, not one unit: 5 goes to 8. The two events after it are a
    // downward and a zero delta, and each steps one entry down: 8, then 5, then 2.
    turnWheel (pitch, 1.0f);
    EXPECT_EQ (pitch.getValue(), 8.0);
    turnWheel (pitch, -0.5f);
    turnWheel (pitch, 0.0f);
    EXPECT_EQ (pitch.getValue(), 2.0);

    pitch.setValue (192.0);
    turnWheel (pitch, 1.0f);
    // At either end of the list, a step past the end leaves the value where it is.
    EXPECT_EQ (pitch.getValue(), 192.0);

    pitch.setValue (0.0);
    turnWheel (pitch, -1.0f);
    EXPECT_EQ (pitch.getValue(), 0.0);
}

// A value set by program (a variation load, an absolute controller) does not
// pass the snap, so the index the last snap left behind is stale.
TEST_F (PitchKnobFixture, WheelStepsFromTheCurrentValueNotAStaleIndex)
{
    pitch.setUseJumpValueList (true);
    pitch.setValue (0.0); // index 0
    ASSERT_EQ (pitch.getJumpIndex(), 0);

    // Setting the value without notification skips the snap, so the stored index still says 0
    // while the value is 99.
    pitch.setValue (99.0, juce::dontSendNotification);
    turnWheel (pitch, 1.0f);
    EXPECT_EQ (pitch.getValue(), 107.0);
    // 99 is the entry at index 22, so stepping up lands on index 23 (107). Starting from the stale
    // index 0 would have given 2.
    EXPECT_EQ (pitch.getJumpIndex(), 23);

    pitch.setValue (99.0, juce::dontSendNotification);
    turnWheel (pitch, -1.0f);
    EXPECT_EQ (pitch.getValue(), 91.0);

    // Between two entries: each direction goes to the neighbour on its side.
    pitch.setValue (100.0, juce::dontSendNotification);
    // 100 is not an entry. Stepping up goes to the next entry above (107), stepping down to the
    // one below (99). It does not snap to the nearest and then step.
    turnWheel (pitch, 1.0f);
    EXPECT_EQ (pitch.getValue(), 107.0);
    pitch.setValue (100.0, juce::dontSendNotification);
    turnWheel (pitch, -1.0f);
    EXPECT_EQ (pitch.getValue(), 99.0);
}

TEST_F (PitchKnobFixture, ControllerStepsNeverMoveAgainstTheirDirection)
{
    pitch.setUseJumpValueList (true);

    // 100 lies between the entries 99 and 107: upward steps gather until the
    // snapped target is above 100, and the knob never drops to 99 on the way.
    pitch.setValue (100.0, juce::dontSendNotification);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i)
    {
        // The sums are 101, 102 and 103. 101 and 102 are nearer 99, below the start, so the knob
        // holds. At 103 the tie goes to 107. The fourth step gives 108, which still snaps to 107.
        pitch.changeSteppedValue (1);
        seen.push_back (pitch.getValue());
    }
    EXPECT_EQ (seen, (std::vector<double> { 100.0, 100.0, 107.0, 107.0 })); // 103 ties: the upper entry

    // Likewise downwards from between 99 and 107.
    pitch.setValue (106.0, juce::dontSendNotification);
    seen.clear();
    for (int i = 0; i < 4; ++i)
    {
        pitch.changeSteppedValue (-1);
        seen.push_back (pitch.getValue());
    }
    // Downward the sums are 105, 104 and 103. All three snap to 107, which is above 106, so the
    // knob holds. At 102 the nearest entry is 99.
    EXPECT_EQ (seen, (std::vector<double> { 106.0, 106.0, 106.0, 99.0 }));
}

//==============================================================================
TEST (CustomSliderSteps, ThresholdFollowsTheRange)
{
    struct Case { double maximum; double interval; int threshold; };
    const Case cases[] = {
        { 255.0, 1.0, 1 },   // one interval per controller step
        { 250.0, 1.0, 1 },
        { 252.0, 4.0, 4 },   // 63 intervals
        { 240.0, 16.0, 12 }, // 15 intervals: 17, capped at 12
        { 7.0, 1.0, 12 },
        { 1.0, 3.0, 12 },    // no whole interval: nothing to divide by
        { 1000.0, 1.0, 1 },  // more than 255 intervals: 255 div 1000 would be 0
    };

    for (const auto& c : cases)
    {
        CustomSlider knob ("Test", 0, c.maximum, c.interval, 0.0);
        // Every row matches 255 integer-divided by the number of whole intervals, kept between 1
        // and 12, with 12 where there is not one whole interval. For example, 252 / 4 gives 63
        // intervals, and 255 / 63 is 4.
        EXPECT_EQ (knob.stepThreshold(), c.threshold) << c.maximum << " / " << c.interval;
    }
}

TEST (CustomSliderSteps, SmallRangeGathersTwelveStepsPerMove)
{
    // A range of 0 to 7 has 7 intervals, so the threshold is the cap of 12.
    CustomSlider eq ("EQ", 8, 7.0, 1.0, 0.0);
    eq.setValue (3.0);

    for (int i = 0; i < 11; ++i)
        eq.changeSteppedValue (1);
    EXPECT_EQ (eq.getValue(), 3.0);
    // The accumulator holds the steps gathered so far and is reset to 0 once they move the value.
    EXPECT_EQ (eq.getStepAccumulator(), 11);

    eq.changeSteppedValue (1);
    EXPECT_EQ (eq.getValue(), 4.0);
    EXPECT_EQ (eq.getStepAccumulator(), 0);

    for (int i = 0; i < 5; ++i)
        eq.changeSteppedValue (1);
    eq.changeSteppedValue (-1); // a change of direction discards the five
    // The accumulator does not net out. The five upward steps are dropped and the accumulator
    // restarts at the new sign.
    EXPECT_EQ (eq.getStepAccumulator(), -1);
    EXPECT_EQ (eq.getValue(), 4.0);

    eq.setValue (7.0);
    // At the maximum, an upward step can't move the value, so the accumulator is cleared rather
    // than allowed to grow.
    eq.changeSteppedValue (5); // nothing gathers against the range's end
    EXPECT_EQ (eq.getValue(), 7.0);
    EXPECT_EQ (eq.getStepAccumulator(), 0);
}

TEST (CustomSliderSteps, EachRangeMovesOneIntervalPerThreshold)
{
    struct Case { double maximum; double interval; int stepsPerMove; };
    const Case cases[] = { { 255.0, 1.0, 1 }, { 252.0, 4.0, 4 }, { 240.0, 16.0, 12 } };

    for (const auto& c : cases)
    {
        CustomSlider knob ("Test", 0, c.maximum, c.interval, 0.0);
        // Starting five intervals up leaves room to move both ways without hitting either end.
        knob.setValue (c.interval * 5);

        for (int i = 1; i < c.stepsPerMove; ++i)
            knob.changeSteppedValue (1);
        EXPECT_EQ (knob.getValue(), c.interval * 5) << c.maximum;
        knob.changeSteppedValue (1);
        EXPECT_EQ (knob.getValue(), c.interval * 6) << c.maximum;

        for (int i = 1; i < c.stepsPerMove; ++i)
            knob.changeSteppedValue (-1);
        EXPECT_EQ (knob.getValue(), c.interval * 6) << c.maximum;
        knob.changeSteppedValue (-1);
        EXPECT_EQ (knob.getValue(), c.interval * 5) << c.maximum;
    }
}

TEST (CustomSliderSteps, SemitoneListMovesOnceTheSumIsNearerTheNextEntry)
{
    CustomSlider pitch ("Pitch", 1, instruments::valueListKickPitchSemitone);
    pitch.setUseJumpValueList (true);
    // In list mode, the accumulator sums raw value units. The value moves once the sum snaps to a
    // different entry, not after a fixed count.
    pitch.setValue (23.0);

    pitch.changeSteppedValue (1); // 24: still nearer to 23
    EXPECT_EQ (pitch.getValue(), 23.0);
    EXPECT_EQ (pitch.getStepAccumulator(), 1);
    pitch.changeSteppedValue (1); // 25: midway, the upper entry wins
    EXPECT_EQ (pitch.getValue(), 27.0);
    EXPECT_EQ (pitch.getStepAccumulator(), 0);

    pitch.changeSteppedValue (-1); // 26
    // From 27, the sum is back at 25. That is midway between 23 and 27, and ties go to the upper
    // entry, so 27 stays.
    pitch.changeSteppedValue (-1); // 25: midway again, which keeps 27
    EXPECT_EQ (pitch.getValue(), 27.0);
    pitch.changeSteppedValue (-1); // 24: nearer to 23
    EXPECT_EQ (pitch.getValue(), 23.0);
    EXPECT_EQ (pitch.getStepAccumulator(), 0);
}

TEST (CustomSliderSteps, RangeOfNoWholeIntervalDoesNotDivideByZero)
{
    // With an interval of 3 on a range of 0 to 1, there is no whole interval. Each step, including
    // 0 and 7, must leave the value inside 0 to 1.
    CustomSlider knob ("Test", 0, 1.0, 3.0, 0.0);
    for (int step : { 1, -1, 0, 7 })
    {
        knob.changeSteppedValue (step);
        EXPECT_GE (knob.getValue(), 0.0);
        EXPECT_LE (knob.getValue(), 1.0);
    }
}

TEST (CustomSliderSteps, RangeOfMoreThan255IntervalsMovesTheRightWay)
{
    // 1000 intervals gives a threshold of 1, so each step moves one unit.
    CustomSlider knob ("Test", 0, 1000.0, 1.0, 0.0);

    knob.setValue (0.0);
    knob.changeSteppedValue (-1);
    // A downward step at the minimum stays at 0; it must not wrap around or move upward.
    EXPECT_EQ (knob.getValue(), 0.0) << "a step down at the lower end";
    knob.changeSteppedValue (0);
    EXPECT_EQ (knob.getValue(), 0.0) << "no step";

    knob.setValue (500.0);
    knob.changeSteppedValue (0);
    EXPECT_EQ (knob.getValue(), 500.0);
    knob.changeSteppedValue (1);
    EXPECT_EQ (knob.getValue(), 501.0);
    knob.changeSteppedValue (-1);
    EXPECT_EQ (knob.getValue(), 500.0);

    knob.setValue (1000.0);
    knob.changeSteppedValue (1);
    EXPECT_EQ (knob.getValue(), 1000.0);
}

TEST (CustomSliderSteps, NotifiesAsynchronously)
{
    CustomSlider knob ("Test", 0);
    CountingListener listener;
    knob.addListener (&listener);
    knob.setValue (10.0, juce::dontSendNotification);

    knob.changeSteppedValue (1);
    // Like the wheel, a controller step sets the value at once and defers the notification.
    EXPECT_EQ (knob.getValue(), 11.0);
    EXPECT_EQ (listener.changes, 0);
    EXPECT_TRUE (testSupport::pumpMessagesUntil ([&] { return listener.changes == 1; }));
    knob.removeListener (&listener);
}

//==============================================================================
TEST (CustomSliderJumpList, SwitchingOnSnapsNarrowsAndStores)
{
    knobTest::KickStrip kick;
    CustomSlider pitch ("Pitch", 1, instruments::valueListKickPitchSemitone);
    // Binding to the kick strip lets list changes write the snapped value into the strip's working
    // copy.
    kick.bindPitch (pitch);
    pitch.setValue (255.0);

    pitch.setUseJumpValueList (true);
    EXPECT_TRUE (pitch.isUsingJumpValueList());
    EXPECT_EQ (pitch.getValue(), 192.0);
    EXPECT_EQ (pitch.getMinimum(), 0.0);
    // Switching the list on narrows the range to the list's ends, 0 to 192. The earlier value of
    // 255 is snapped down to 192.
    EXPECT_EQ (pitch.getMaximum(), 192.0);
    EXPECT_EQ (kick.edited.getPitch(), 192) << "the snapped value goes into the working copy";

    pitch.setUseJumpValueList (false);
    EXPECT_FALSE (pitch.isUsingJumpValueList());
    EXPECT_EQ (pitch.getMinimum(), 0.0);
    EXPECT_EQ (pitch.getMaximum(), 255.0);
    // Switching off restores 0 to 255 but keeps 192; the value is not moved back to 255.
    EXPECT_EQ (pitch.getValue(), 192.0);
    EXPECT_EQ (kick.edited.getPitch(), 192);

    // Off again, values between the entries are free.
    pitch.setValue (100.0);
    turnWheel (pitch, 1.0f);
    EXPECT_EQ (pitch.getValue(), 101.0);
}

TEST (CustomSliderJumpList, SwitchingOnAnEmptyListLeavesTheKnobFree)
{
    CustomSlider knob ("Tune", 0);
    knob.setValue (200.0);

    knob.setUseJumpValueList (true);
    // With no entries, the request is ignored and the knob stays in free mode with its full range.
    EXPECT_FALSE (knob.isUsingJumpValueList());
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 255.0);
    EXPECT_EQ (knob.getValue(), 200.0);

    turnWheel (knob, 1.0f);
    EXPECT_EQ (knob.getValue(), 201.0);
    knob.changeSteppedValue (1);
    EXPECT_EQ (knob.getValue(), 202.0);
}

TEST (CustomSliderJumpList, ListOfOneEntryAtTheLowerEndKeepsAValidRange)
{
    CustomSlider knob ("Test", 0, std::vector<int> { 0 });
    knob.setValue (40.0);

    knob.setUseJumpValueList (true);
    // The only entry is 0, so 40 snaps to 0. A range from 0 to 0 would be empty, so the test only
    // requires the maximum to lie above the minimum.
    EXPECT_EQ (knob.getValue(), 0.0);
    EXPECT_GT (knob.getMaximum(), knob.getMinimum());
}

//==============================================================================
TEST (CustomSliderBinding, LoadStoreAndResetGoThroughTheWorkingCopy)
{
    // The strip is built with a stored pitch of 200; isDirty compares the working copy with that
    // stored value.
    knobTest::KickStrip kick (200);
    CustomSlider pitch ("Pitch", 1, instruments::valueListKickPitchSemitone);
    kick.bindPitch (pitch);
    EXPECT_EQ (pitch.getLinkedInstrumentStrip(), &kick.strip);

    // Loading copies the working copy's pitch into the knob without marking anything dirty.
    pitch.loadValueFromDataModel (juce::dontSendNotification);
    EXPECT_EQ (pitch.getValue(), 200.0);
    EXPECT_FALSE (pitch.isDirty());

    pitch.setValue (201.0);
    pitch.saveValueToDataModel();
    EXPECT_EQ (kick.edited.getPitch(), 201);
    // Dirty once the working copy differs from the stored 200.
    EXPECT_TRUE (pitch.isDirty());

    pitch.setValue (200.0);
    pitch.saveValueToDataModel();
    // Saving 200 again makes the working copy equal to the stored value, so the knob is clean.
    EXPECT_FALSE (pitch.isDirty());

    pitch.setValue (17.0);
    pitch.saveValueToDataModel();
    CountingListener listener;
    pitch.addListener (&listener);
    // Reset writes the stored 200 back into the working copy. It then sets the knob with the given
    // notification, so listeners see exactly one change.
    pitch.resetValue (juce::sendNotificationSync);
    EXPECT_EQ (kick.edited.getPitch(), 200);
    EXPECT_EQ (pitch.getValue(), 200.0);
    EXPECT_EQ (listener.changes, 1) << "a reset travels on like a user edit";
    EXPECT_FALSE (pitch.isDirty());
    pitch.removeListener (&listener);
}

TEST (CustomSliderBinding, UnboundKnobShowsStoresAndResetsNothing)
{
    CustomSlider knob ("Kit No.", 0);
    knob.setValue (42.0);
    CountingListener listener;
    knob.addListener (&listener);

    // With no strip to read from or write to, load, save and reset each leave the value and
    // listeners untouched.
    knob.loadValueFromDataModel (juce::sendNotificationSync);
    knob.saveValueToDataModel();
    knob.resetValue (juce::sendNotificationSync);

    EXPECT_EQ (knob.getValue(), 42.0);
    EXPECT_EQ (listener.changes, 0);
    EXPECT_FALSE (knob.isDirty());
    EXPECT_EQ (knob.getLinkedInstrumentStrip(), nullptr);
    knob.removeListener (&listener);
}

// What is typed into the value box: a number sets the knob (limited to its
// range, rounded to its step); text that is no number leaves the value as it
// was and sends nothing.
TEST_F (KnobFixture, TypedTextSetsOnlyNumbers)
{
    juce::Label* valueBox = nullptr;
    // The value box is found as a Label child; if there are several, the last one wins.
    for (auto* child : knob.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            valueBox = label;
    ASSERT_NE (valueBox, nullptr);

    CountingListener listener;
    knob.addListener (&listener);

    struct Case
    {
        const char* typed;
        double value;
    };
    const Case cases[] {
        { "42", 42.0 }, { " 17 ", 17.0 }, { "+8", 8.0 }, { "7.6", 8.0 },
        { "300", 255.0 }, { "-5", 0.0 },
        { "abc", 100.0 }, { "", 100.0 }, { "-", 100.0 }, { ".", 100.0 },
        { "12abc", 100.0 }, { "1.2.3", 100.0 }, { "1e3", 100.0 }, { "0x10", 100.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        knob.setValue (100.0, juce::dontSendNotification);
        listener.changes = 0;

        valueBox->setText (c.typed, juce::sendNotificationSync);

        EXPECT_EQ (knob.getValue(), c.value);
        // Each case starts from 100, so a change is expected exactly when the result differs from
        // 100.
        EXPECT_EQ (listener.changes, c.value != 100.0 ? 1 : 0);
        EXPECT_EQ (valueBox->getText(), knob.getTextFromValue (c.value)) << "the box shows the value again";
    }
    knob.removeListener (&listener);
}
