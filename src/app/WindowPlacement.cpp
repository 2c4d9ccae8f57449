#include "app/WindowPlacement.h"

#include "app/MainScalableComponent.h"
#include "editor/SettingsValues.h"

namespace windowPlacement
{
int fittingZoom (juce::Rectangle<int> userArea, juce::Point<int> designSize, juce::Point<int> frame)
{
    for (int zoom = settingsValues::defaultZoom; zoom > settingsValues::minimumZoom; --zoom)
    {
        const auto outer = MainScalableComponent::sizeForZoom (zoom, designSize.x, designSize.y) + frame;
        if (outer.x <= userArea.getWidth() && outer.y <= userArea.getHeight())
            return zoom;
    }
    return settingsValues::minimumZoom;
}

juce::Point<int> topLeftOn (juce::Rectangle<int> userArea, juce::Point<int> outerSize)
{
    const auto along = [] (int start, int length, int size)
    {
        return size <= length ? start + (length - size) / 2 : start;
    };
    return { along (userArea.getX(), userArea.getWidth(), outerSize.x),
             along (userArea.getY(), userArea.getHeight(), outerSize.y) };
}
} // namespace windowPlacement
