/*
 * Builds the look-and-feel's typefaces from font files embedded in the binary and wraps them in
 * fonts. Each typeface getter passes the embedded data, its byte size and a flag to
 * embeddedFonts::makeTypeface. The flag is true only for the two bold faces. Each font getter is
 * built on its typeface getter, so asking for a font first also creates the typeface it uses.
 */
#include "controls/CustomLookAndFeel.h"
#include "controls/EmbeddedTypeface.h"

#include <PelmoroBinaryData.h>

// Function-local statics: each typeface and font is made once, on the first
// call, in a thread-safe one-time initialisation.

juce::Typeface::Ptr CustomLookAndFeel::getCustomFontTypefaceBold()
{
    // Returning the reference-counted pointer hands every caller the one shared typeface rather
    // than a new one.
    static const juce::Typeface::Ptr typeface = embeddedFonts::makeTypeface (
        PelmoroBinaryData::RobotoBold_ttf, (std::size_t) PelmoroBinaryData::RobotoBold_ttfSize, true);
    return typeface;
}

juce::Typeface::Ptr CustomLookAndFeel::getCustomFontTypefaceRegular()
{
    static const juce::Typeface::Ptr typeface = embeddedFonts::makeTypeface (
        PelmoroBinaryData::RobotoRegular_ttf, (std::size_t) PelmoroBinaryData::RobotoRegular_ttfSize, false);
    return typeface;
}

juce::Typeface::Ptr CustomLookAndFeel::getCustomFontTypefaceMonoBold()
{
    static const juce::Typeface::Ptr typeface = embeddedFonts::makeTypeface (
        PelmoroBinaryData::RobotoMono_700Bold_ttf, (std::size_t) PelmoroBinaryData::RobotoMono_700Bold_ttfSize, true);
    return typeface;
}

juce::Typeface::Ptr CustomLookAndFeel::getCustomFontTypefaceMonoMedium()
{
    // Medium passes false, like the regular faces; only the 700 weight counts as bold here.
    static const juce::Typeface::Ptr typeface = embeddedFonts::makeTypeface (
        PelmoroBinaryData::RobotoMono_500Medium_ttf, (std::size_t) PelmoroBinaryData::RobotoMono_500Medium_ttfSize, false);
    return typeface;
}

juce::Typeface::Ptr CustomLookAndFeel::getCustomFontTypefaceMonoRegular()
{
    static const juce::Typeface::Ptr typeface = embeddedFonts::makeTypeface (
        PelmoroBinaryData::RobotoMono_400Regular_ttf, (std::size_t) PelmoroBinaryData::RobotoMono_400Regular_ttfSize, false);
    return typeface;
}

juce::Typeface::Ptr CustomLookAndFeel::getCustomFontTypefaceVerdana()
{
    // DejaVu Sans stands in for Verdana: a humanist sans of the same metrics class.
    static const juce::Typeface::Ptr typeface = embeddedFonts::makeTypeface (
        PelmoroBinaryData::DejaVuSans_ttf, (std::size_t) PelmoroBinaryData::DejaVuSans_ttfSize, false);
    return typeface;
}

// juce::Font (typeface) takes family and style from the typeface and leaves
// every other attribute at the framework's default (height 14).
juce::Font CustomLookAndFeel::getCustomFontBold()
{
    // Initialising this static calls the typeface getter, so the typeface always exists before the
    // font whichever is asked for first. Callers get a copy, so a withHeight on it leaves this
    // const font unchanged.
    static const juce::Font font (getCustomFontTypefaceBold());
    return font;
}

juce::Font CustomLookAndFeel::getCustomFontRegular()
{
    static const juce::Font font (getCustomFontTypefaceRegular());
    return font;
}

juce::Font CustomLookAndFeel::getCustomFontMonoBold()
{
    static const juce::Font font (getCustomFontTypefaceMonoBold());
    return font;
}

juce::Font CustomLookAndFeel::getCustomFontMonoRegular()
{
    static const juce::Font font (getCustomFontTypefaceMonoRegular());
    return font;
}

juce::Font CustomLookAndFeel::getCustomFontVerdana()
{
    static const juce::Font font (getCustomFontTypefaceVerdana());
    return font;
}
