#pragma once

#include "controls/ControlCaption.h"
#include "controls/CustomLookAndFeel.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

// Painting components into images and reading them back, for the control
// tests and the gallery.
namespace controlPaint
{
inline const juce::Colour background { 0xFFFFFFFF };

// The component as it paints itself (children included) on white.
inline juce::Image paint (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    component.paintEntireComponent (g, false);
    return image;
}

// A button painted with explicit highlight and down flags, on white (through
// the button classes' public paintButton).
template <typename ButtonType>
juce::Image paintButton (ButtonType& button, bool highlighted, bool down)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (background);
    button.paintButton (g, highlighted, down);
    return image;
}

// What a control must look like with the given caption: the picture of the
// same control without text, with the text drawn in the given font and
// colour into the caption's place.
inline juce::Image expectedCaption (const juce::Image& withoutText, const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    auto image = withoutText.createCopy();
    const auto width = image.getWidth();
    const auto height = image.getHeight();
    juce::Graphics g (image);
    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, controlCaption::getArea (width, height), juce::Justification::centred, true);
    return image;
}

inline bool sameIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Colours equal but for rounding in blending.
inline bool closeTo (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// Number of pixels in the area of exactly this colour.
inline int countColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) == colour)
                ++count;
    return count;
}

// Pixels in the area whose colour is not the background's.
inline int countInk (const juce::Image& image, juce::Rectangle<int> area)
{
    return area.getWidth() * area.getHeight() - countColour (image, area, background);
}

// True when every pixel of the area has this colour.
inline bool filledWith (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    return countColour (image, area, colour) == area.getWidth() * area.getHeight();
}

inline void writePng (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
} // namespace controlPaint
