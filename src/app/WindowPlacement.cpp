/*
 * Computes zoomed window sizes and placement. Sizes are scaled and rounded half to even. Zooms are
 * searched downward from a starting point until the content plus frame fits the user area. A
 * window is centred on each axis where it fits.
 */
#include "app/WindowPlacement.h"

#include "editor/SettingsValues.h"

#include <cmath>

namespace windowPlacement
{
namespace
{
// The largest whole zoom from largest down to minimumZoom at which the
// window fits userArea; minimumZoom when none does.
int largestZoomThatFits (int largest, juce::Rectangle<int> userArea, juce::Point<int> designSize, juce::Point<int> frame)
{
    // Counts down one percent at a time. minimumZoom itself is never tested; it is returned when
    // nothing larger fits.
    for (int zoom = largest; zoom > settingsValues::minimumZoom; --zoom)
    {
        const auto outer = sizeForZoom (zoom, designSize) + frame;
        if (outer.x <= userArea.getWidth() && outer.y <= userArea.getHeight())
            return zoom;
    }
    return settingsValues::minimumZoom;
}
} // namespace

int roundHalfToEven (float x)
{
    // std::nearbyint rounds in the current mode, round-to-nearest-even by default: 2.5 gives 2 and
    // 3.5 gives 4.
    return (int) std::nearbyint (x); // the default rounding mode
}

juce::Point<int> sizeForZoom (int zoomPercent, juce::Point<int> designSize)
{
    const auto f = (float) zoomPercent / 100.0f;
    // For example, a design width of 501 at 50 gives 250.5, which rounds to 250.
    return { roundHalfToEven ((float) designSize.x * f), roundHalfToEven ((float) designSize.y * f) };
}

int fittingZoom (juce::Rectangle<int> userArea, juce::Point<int> designSize, juce::Point<int> frame)
{
    return largestZoomThatFits (settingsValues::defaultZoom, userArea, designSize, frame);
}

int zoomToShow (std::optional<int> chosenZoom, juce::Rectangle<int> userArea, juce::Point<int> designSize,
                juce::Point<int> frame)
{
    if (! chosenZoom.has_value())
        return fittingZoom (userArea, designSize, frame);

    // Clamped first, so a stored 300 starts the search at maximumZoom.
    const auto chosen = juce::jlimit (settingsValues::minimumZoom, settingsValues::maximumZoom, *chosenZoom);
    return largestZoomThatFits (chosen, userArea, designSize, frame);
}

juce::Point<int> topLeftOn (juce::Rectangle<int> userArea, juce::Point<int> outerSize)
{
    const auto along = [] (int start, int length, int size)
    {
        // Integer centring: for an area at x 0 that is 1920 wide, a 1000-wide window goes to 460,
        // and a 2000-wide one goes to 0.
        return size <= length ? start + (length - size) / 2 : start;
    };
    return { along (userArea.getX(), userArea.getWidth(), outerSize.x),
             along (userArea.getY(), userArea.getHeight(), outerSize.y) };
}
} // namespace windowPlacement
