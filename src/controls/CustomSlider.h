#pragma once

// The editor's rotary knob: a rotary slider with its value box above it, its
// caption under it and, while MIDI learn is on, its MIDI badge, all drawn by
// its own look-and-feel. Only the disc takes clicks; the wheel moves by one
// step per event; a jump-value list can restrict it to given raw values; and
// relative controllers move it through a step accumulator, so that knobs with
// few values need several controller steps per move.

#include "controls/InstrumentParamControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

class CustomSlider : public juce::Slider,
                     public InstrumentParamControl
{
public:
    // Draws the disc, its rings and pointer, the caption, the MIDI badge and
    // the value box. One instance per knob, never shared.
    class CustomSliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        CustomSliderLookAndFeel() = default;
        ~CustomSliderLookAndFeel() override = default;

        void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                               float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                               juce::Slider&) override;
        juce::Label* createSliderTextBox (juce::Slider&) override;

        // Where the parts of a knob lie for a rotary area (x, y, width,
        // height) in the slider's coordinates. The disc has radius r; while
        // r is not positive the knob is too small to draw one.
        struct KnobGeometry
        {
            float radius = 0.0f;
            float centreX = 0.0f;
            float centreY = 0.0f;

            bool hasDisc() const noexcept { return radius > 0.0f; }
            juce::Rectangle<float> knobSquare() const noexcept;
            juce::Rectangle<int> clickArea() const noexcept;
        };

        static KnobGeometry knobGeometry (int x, int y, int width, int height) noexcept;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomSliderLookAndFeel)
    };

    static constexpr int valueBoxWidth = 50;
    static constexpr int valueBoxHeight = 19;

    CustomSlider();
    CustomSlider (const juce::String& name, int paramIndex);
    CustomSlider (const juce::String& name, int paramIndex, const std::vector<int>& jumpValueList);
    // The last argument is taken for compatibility with the editor's calls and not used.
    CustomSlider (const juce::String& name, int paramIndex, double maximum, double interval, double unused);
    ~CustomSlider() override;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    double snapValue (double attemptedValue, juce::Slider::DragMode) override;

    // A typed value: a decimal number (blanks around it and the value suffix
    // allowed). Text that is no number gives the value the knob already has,
    // so it changes nothing; the range limits numbers as usual.
    double getValueFromText (const juce::String& text) override;

    // The value box shows the knob's tooltip too (JUCE copies it only when
    // it creates the box).
    void setTooltip (const juce::String& newTooltip) override;

    bool isDirty() const override;
    void loadValueFromDataModel (juce::NotificationType) override;
    void saveValueToDataModel() override;
    void resetValue (juce::NotificationType) override;
    InstrumentStripComponent* getLinkedInstrumentStrip() const override;

    // Applies a signed count of relative controller steps.
    void changeSteppedValue (int step);

    // Restricts the knob to its jump-value list (on) or gives it its saved
    // range back (off); the shown value goes into the edited instrument.
    void setUseJumpValueList (bool on);

    const juce::String& getCaption() const noexcept { return caption; }
    bool isUsingJumpValueList() const noexcept { return useJumpValueList; }
    const std::vector<int>& getJumpValues() const noexcept { return jumpValues; }
    int getJumpIndex() const noexcept { return jumpIndex; }
    int getStepAccumulator() const noexcept { return stepAccumulator; }
    juce::Rectangle<int> getKnobBounds() const noexcept { return knobBounds; }

    // Controller steps needed per move: 255 div the range's number of
    // intervals, at most maxStepThreshold. A range of no whole interval needs
    // maxStepThreshold, one of more than 255 intervals needs 1.
    int stepThreshold() const noexcept;

private:
    friend class CustomSliderLookAndFeel;

    juce::String caption;
    bool useJumpValueList = false;
    std::vector<int> jumpValues;
    int jumpIndex = 0;
    int stepAccumulator = 0;
    std::int8_t maxStepThreshold = 12;
    double savedMinimum = 0.0;
    double savedMaximum = 255.0;
    CustomSliderLookAndFeel sliderLookAndFeel;
    juce::Rectangle<int> knobBounds;

    // The entry index the wheel lands on from the current value, or -1 when
    // the list has no entry in that direction.
    int neighbourJumpIndex (bool upwards) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomSlider)
};
