#include "app/MainScalableComponent.h"

#include <cmath>

namespace
{
// The nearest integer, a half going to the even neighbour (the default
// floating-point rounding mode).
int roundHalfToEven (float x)
{
    return (int) std::nearbyint (x);
}
} // namespace

MainScalableComponent::MainScalableComponent()
{
    addAndMakeVisible (mainComponent);
    setSize (mainComponent.getWidth(), mainComponent.getHeight());

    baseWidth = getWidth();
    baseHeight = getHeight();
    aspectRatio = (float) baseWidth / (float) baseHeight;
    lastScreenPosition = getScreenPosition();
}

MainScalableComponent::~MainScalableComponent() = default;

void MainScalableComponent::paint (juce::Graphics&)
{
    // The editor covers the whole area.
}

void MainScalableComponent::resized()
{
    // A size change that comes with a move on screen is scaled by the next
    // call, once the component has settled where it ends up.
    const auto screenPosition = getScreenPosition();
    if (screenPosition != lastScreenPosition)
    {
        lastScreenPosition = screenPosition;
        return;
    }

    if (baseWidth <= 0 || baseHeight <= 0)
        return;

    const auto w = getWidth();
    const auto h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    // Keep the editor's proportions. The correction's own resized call
    // scales as well; the factor below is then the same one.
    const auto d = (float) w / (float) h - aspectRatio;
    if (d > 0.001f)
        setSize (roundHalfToEven (aspectRatio * (float) h), h);
    else if (d < -0.001f)
        setSize (w, roundHalfToEven ((float) w / aspectRatio));

    // The factor comes from the size after the correction: the size on entry
    // can give a factor that draws the editor past the corrected edge (at
    // zoom 58, 835 x 624 becomes 835 x 623, and 835 / 1440 would draw the
    // editor 623.35 pixels tall).
    const auto sx = (float) getWidth() / (float) baseWidth;
    const auto sy = (float) getHeight() / (float) baseHeight;
    mainComponent.setTransform (juce::AffineTransform::scale (juce::jmin (sx, sy)));
}

juce::Point<int> MainScalableComponent::sizeForZoom (int zoomPercent, int width, int height)
{
    const auto f = (float) zoomPercent / 100.0f;
    return { roundHalfToEven ((float) width * f), roundHalfToEven ((float) height * f) };
}

void MainScalableComponent::applyZoom (int zoomPercent)
{
    const auto size = sizeForZoom (zoomPercent, mainComponent.getWidth(), mainComponent.getHeight());
    setSize (size.x, size.y);
    // The framework's own call may have returned early after a move.
    resized();
}

float MainScalableComponent::getScale() const
{
    return mainComponent.getTransform().mat00;
}
