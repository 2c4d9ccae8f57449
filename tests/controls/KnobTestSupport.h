#pragma once

// Helpers for the knob tests: mouse events made by hand, painting a knob into
// an image the way its window would, and colour comparisons.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace knobTest
{
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::Point<float> downPosition, bool dragged,
                                      juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now,
                             downPosition, now, 1, dragged);
}

inline juce::MouseWheelDetails wheel (float deltaY)
{
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    return details;
}

// Sends one wheel event to the knob, as the framework would over its disc.
inline void turnWheel (juce::Component& knob, float deltaY)
{
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    knob.mouseWheelMove (mouseEventAt (knob, centre, centre, false), wheel (deltaY));
}

// A left-button drag from `start` by (dx, dy) pixels.
inline void drag (juce::Component& knob, juce::Point<float> start, float dx, float dy,
                  juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    const auto end = start.translated (dx, dy);
    knob.mouseDown (mouseEventAt (knob, start, start, false, mods));
    knob.mouseDrag (mouseEventAt (knob, end, start, true, mods));
    knob.mouseUp (mouseEventAt (knob, end, start, true, juce::ModifierKeys()));
}

// The component with its children, painted on a transparent image.
inline juce::Image paint (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

inline int colourDistance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
         + std::abs (a.getBlue() - b.getBlue()) + std::abs (a.getAlpha() - b.getAlpha());
}

inline bool near (juce::Colour actual, juce::Colour expected, int tolerance = 12)
{
    return colourDistance (actual, expected) <= tolerance;
}

// Pixels in the area whose colour is near the given one.
inline int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 12)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (near (image.getPixelAt (x, y), colour, tolerance))
                ++count;
    return count;
}

// Pixels in the area that are not fully transparent.
inline int countOpaque (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                ++count;
    return count;
}

// Pixels in the area at most this bright (text ink on a light background).
inline int countDark (const juce::Image& image, juce::Rectangle<int> area, int maxBrightness = 100)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (p.getAlpha() > 128 && (p.getRed() + p.getGreen() + p.getBlue()) / 3 <= maxBrightness)
                ++count;
        }
    return count;
}

inline juce::Label* valueBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}
} // namespace knobTest

#include "controls/CustomSlider.h"
#include "controls/InstrumentStripComponent.h"
#include "model/Instruments.h"

namespace knobTest
{
// A kick strip as the editor builds it: the voice's variations, the working
// copy bound to variation 0 (stored, so nothing is pending) and the undo copy.
struct KickStrip
{
    instruments::VariationList variations;
    instruments::Kick edited;
    instruments::Kick snapshot;
    InstrumentStripComponent strip { "Kick", &variations, &edited, &snapshot };

    explicit KickStrip (std::uint8_t storedPitch = 200)
    {
        auto variation = std::make_unique<instruments::Kick> (std::uint8_t { 0 }, false);
        variation->setPitch (storedPitch);
        variation->save (nullptr);
        instruments::assignVariation (edited, *variation);
        variations.push_back (std::move (variation));
    }

    // Adds the knob to the strip and binds it to the kick's pitch, as the editor does.
    void bindPitch (CustomSlider& knob)
    {
        strip.addAndMakeVisible (knob);
        knob.initInstrumentBindings ([this] { return edited.getPitch(); },
                                     [this] (std::uint8_t v) { edited.setPitch (v); },
                                     [this] { edited.resetPitch(); });
    }
};
} // namespace knobTest
