// Painting one knob in the software renderer, next to a plain rotary slider
// painted by the framework's own LookAndFeel_V4 at the same size.

#include "controls/CustomSlider.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The image has the same size as the slider's bounds, so the knob is painted one-to-one with no
// transform.
constexpr int knobWidth = 70;
constexpr int knobHeight = 100;

void paintRepeatedly (benchmark::State& state, juce::Slider& slider)
{
    slider.setBounds (0, 0, knobWidth, knobHeight);
    juce::Image image (juce::Image::ARGB, knobWidth, knobHeight, true, juce::SoftwareImageType());
    double value = slider.getMinimum();

    for (auto _ : state)
    {
        // A new value each time, so nothing can be cached between paints.
        value = value >= slider.getMaximum() ? slider.getMinimum() : value + slider.getInterval();
        slider.setValue (value, juce::dontSendNotification);

        // Clearing first means each paint starts on transparent pixels instead of drawing over the
        // last frame.
        image.clear (image.getBounds());
        juce::Graphics g (image);
        slider.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void BM_CustomSliderPaint (benchmark::State& state)
{
    CustomSlider knob ("Tune", 0);
    paintRepeatedly (state, knob);
}

void BM_CustomSliderPaintWhileLearning (benchmark::State& state)
{
    CustomSlider knob ("Tune", 0);
    knob.midiLearnActive = true;
    knob.isLearnTarget = true;
    knob.mappedCC = 74;
    paintRepeatedly (state, knob);
}

void BM_PlainSliderPaint (benchmark::State& state)
{
    juce::LookAndFeel_V4 lookAndFeel;
    juce::Slider plain (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxAbove);
    plain.setLookAndFeel (&lookAndFeel);
    // The value box takes CustomSlider's own dimensions, so both sliders leave the same room for
    // the dial.
    plain.setTextBoxStyle (juce::Slider::TextBoxAbove, false, CustomSlider::valueBoxWidth, CustomSlider::valueBoxHeight);
    plain.setRange (0.0, 255.0, 1.0);
    paintRepeatedly (state, plain);
    // The slider stops pointing at the local look-and-feel before that object is destroyed.
    plain.setLookAndFeel (nullptr);
}
} // namespace

BENCHMARK (BM_PlainSliderPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_CustomSliderPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_CustomSliderPaintWhileLearning)->Unit (benchmark::kMicrosecond);
