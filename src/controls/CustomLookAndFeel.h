#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look-and-feel. Its static getters hand out the six embedded
// fonts; every text inside the editor window is drawn with one of them.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel() = default;
    ~CustomLookAndFeel() override = default;

    // Typefaces, each made once from its embedded font on first use.
    static juce::Typeface::Ptr getCustomFontTypefaceBold();
    static juce::Typeface::Ptr getCustomFontTypefaceRegular();
    static juce::Typeface::Ptr getCustomFontTypefaceMonoBold();
    static juce::Typeface::Ptr getCustomFontTypefaceMonoMedium();
    static juce::Typeface::Ptr getCustomFontTypefaceMonoRegular();
    static juce::Typeface::Ptr getCustomFontTypefaceVerdana();

    // Fonts of height 14 on those typefaces; callers set their own height on
    // the copy they receive.
    static juce::Font getCustomFontBold();
    static juce::Font getCustomFontRegular();
    static juce::Font getCustomFontMonoBold();
    static juce::Font getCustomFontMonoRegular();
    static juce::Font getCustomFontVerdana();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
