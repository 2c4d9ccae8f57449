/*
 * Tests the look-and-feel's static font getters and the embedded-typeface helpers. Each getter
 * pair must hand back one shared typeface and a fresh 14-point font built on it. Text drawn with
 * those fonts must leave visible ink. looksLikeFontFile accepts the bundled resources and rejects
 * damaged data. makeTypeface must still return something usable to draw with when the data is
 * damaged.
 */
#include "controls/CustomLookAndFeel.h"
#include "controls/EmbeddedTypeface.h"

#include <PelmoroBinaryData.h>
#include <gtest/gtest.h>

namespace
{
// Pairs a font getter with the typeface getter it should share a typeface with, plus the family
// name that typeface reports.
struct FontGetterCase
{
    const char* name;
    juce::Font (*font)();
    juce::Typeface::Ptr (*typeface)();
    const char* family;
};

// The expected family is what the typeface itself reports, which need not match the getter's name,
// as the verdana row shows.
const FontGetterCase fontGetters[] {
    { "bold", &CustomLookAndFeel::getCustomFontBold, &CustomLookAndFeel::getCustomFontTypefaceBold, "Roboto" },
    { "regular", &CustomLookAndFeel::getCustomFontRegular, &CustomLookAndFeel::getCustomFontTypefaceRegular, "Roboto" },
    { "monoBold", &CustomLookAndFeel::getCustomFontMonoBold, &CustomLookAndFeel::getCustomFontTypefaceMonoBold, "Roboto Mono" },
    { "monoRegular", &CustomLookAndFeel::getCustomFontMonoRegular, &CustomLookAndFeel::getCustomFontTypefaceMonoRegular, "Roboto Mono" },
    { "verdana", &CustomLookAndFeel::getCustomFontVerdana, &CustomLookAndFeel::getCustomFontTypefaceVerdana, "DejaVu Sans" },
};
} // namespace

TEST (EmbeddedFonts, EachGetterReturnsItsEmbeddedTypefaceEveryTime)
{
    for (const auto& getter : fontGetters)
    {
        SCOPED_TRACE (getter.name);
        const auto typeface = getter.typeface();
        ASSERT_NE (typeface, nullptr);
        // Two calls return the same typeface object, so the typeface is created once and then
        // reused.
        EXPECT_EQ (typeface.get(), getter.typeface().get());
        EXPECT_EQ (typeface->getName(), getter.family);

        const auto first = getter.font();
        const auto second = getter.font();
        EXPECT_EQ (first, second);
        // Both fonts wrap that same typeface rather than a copy of it.
        EXPECT_EQ (first.getTypefacePtr().get(), typeface.get());
        EXPECT_EQ (second.getTypefacePtr().get(), typeface.get());
        EXPECT_FLOAT_EQ (first.getHeight(), 14.0f);
    }
}

TEST (EmbeddedFonts, StylesComeFromTheFonts)
{
    EXPECT_EQ (CustomLookAndFeel::getCustomFontTypefaceBold()->getStyle(), "Bold");
    EXPECT_EQ (CustomLookAndFeel::getCustomFontTypefaceRegular()->getStyle(), "Regular");
    EXPECT_EQ (CustomLookAndFeel::getCustomFontTypefaceMonoBold()->getStyle(), "Bold");
    EXPECT_EQ (CustomLookAndFeel::getCustomFontTypefaceMonoMedium()->getName(), "Roboto Mono");
    EXPECT_EQ (CustomLookAndFeel::getCustomFontTypefaceMonoRegular()->getStyle(), "Regular");
}

TEST (EmbeddedFonts, ChangingACopyLeavesTheNextCopyAtHeight14)
{
    auto changed = CustomLookAndFeel::getCustomFontRegular();
    changed.setHeight (20.0f);
    changed.setBold (true);

    // Changing the earlier copy's height and weight must not reach the font a later call returns.
    const auto fresh = CustomLookAndFeel::getCustomFontRegular();
    EXPECT_FLOAT_EQ (fresh.getHeight(), 14.0f);
    EXPECT_FALSE (fresh.isBold());
    EXPECT_EQ (fresh.getTypefacePtr().get(), CustomLookAndFeel::getCustomFontTypefaceRegular().get());
}

TEST (EmbeddedFonts, TextIsDrawnWithTheEmbeddedGlyphs)
{
    juce::Image image (juce::Image::ARGB, 80, 30, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::black);
        g.setFont (CustomLookAndFeel::getCustomFontBold().withHeight (20.0f));
        g.drawText ("Kick", image.getBounds(), juce::Justification::centred);
    }

    // Counts pixels with more than half opacity. A blank image yields 0, so more than 50 shows
    // that glyphs were really drawn.
    int inked = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            inked += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    EXPECT_GT (inked, 50);
}

TEST (EmbeddedFonts, ResourcesAreWholeFontFiles)
{
    // The sizes come as the resource's own integer type and are cast to size_t to match the
    // helper's signature.
    EXPECT_TRUE (embeddedFonts::looksLikeFontFile (PelmoroBinaryData::RobotoBold_ttf, (size_t) PelmoroBinaryData::RobotoBold_ttfSize));
    EXPECT_TRUE (embeddedFonts::looksLikeFontFile (PelmoroBinaryData::DejaVuSans_ttf, (size_t) PelmoroBinaryData::DejaVuSans_ttfSize));
}

TEST (EmbeddedFonts, CorruptFontDataFallsBackWithoutCrashing)
{
    const std::string notAFont = "this is not a font file at all, just text";
    // The first 200 bytes of a real font: a valid start with the rest cut off.
    std::vector<char> truncated (PelmoroBinaryData::RobotoRegular_ttf, PelmoroBinaryData::RobotoRegular_ttf + 200);
    std::vector<unsigned char> tagOnly { 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0, 0, 0, 0, 0, 0 };

    struct Case { const char* name; const void* data; size_t size; };
    const Case cases[] {
        { "null", nullptr, 0 },
        { "text", notAFont.data(), notAFont.size() },
        { "truncated", truncated.data(), truncated.size() },
        { "directory past the end", tagOnly.data(), tagOnly.size() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case must fail the check, and makeTypeface must still return a non-null typeface
        // for it.
        EXPECT_FALSE (embeddedFonts::looksLikeFontFile (c.data, c.size));
        const auto typeface = embeddedFonts::makeTypeface (c.data, c.size, false);
        ASSERT_NE (typeface, nullptr);

        juce::Image image (juce::Image::ARGB, 40, 20, true);
        // The Graphics context is scoped to one loop pass, so each case draws into its own fresh
        // image.
        juce::Graphics g (image);
        g.setFont (juce::Font (typeface));
        // Drawing with the fallback typeface is the crash check; the pixels are not inspected.
        g.drawText ("ok", image.getBounds(), juce::Justification::centred);
    }
}
