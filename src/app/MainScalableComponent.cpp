#include "app/MainScalableComponent.h"

#include "app/WindowPlacement.h"
#include "editor/SettingsValues.h"
#include "model/Constants.h"

#include <optional>

namespace
{
// The frame the system draws around a window, outside its bounds; none
// while the system has not said (or draws none, as for this window's own
// title bar).
juce::BorderSize<int> systemFrameOf (const juce::Component& window)
{
    if (auto* peer = window.getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            return *frame;
    return {};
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
        setSize (windowPlacement::roundHalfToEven (aspectRatio * (float) h), h);
    else if (d < -0.001f)
        setSize (w, windowPlacement::roundHalfToEven ((float) w / aspectRatio));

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
    return windowPlacement::sizeForZoom (zoomPercent, { width, height });
}

void MainScalableComponent::applyZoom (int zoomPercent)
{
    zoom = zoomPercent;
    const auto size = sizeForZoom (zoomPercent, mainComponent.getWidth(), mainComponent.getHeight());
    setSize (size.x, size.y);
    // The framework's own call may have returned early after a move.
    resized();
    placeWindowOnItsDisplay();
}

int MainScalableComponent::zoomToShow()
{
    std::optional<int> stored;
    if (mainComponent.settingsFile.containsKey (ConfigPropertyNames::zoom))
        stored = settingsValues::readZoom (mainComponent.settingsFile);

    auto* window = placedWindow();
    const auto area = window != nullptr ? userAreaOfWindow (*window) : juce::Rectangle<int>();
    if (area.isEmpty())
        return stored.value_or (settingsValues::defaultZoom);

    return windowPlacement::zoomToShow (stored, area, { mainComponent.getWidth(), mainComponent.getHeight() },
                                        windowFrameSize (*window));
}

void MainScalableComponent::refreshZoom()
{
    const auto shown = zoomToShow();
    if (shown != zoom)
        applyZoom (shown);
}

juce::Component* MainScalableComponent::placedWindow() const
{
    auto* window = getTopLevelComponent();
    return window != this && window->isOnDesktop() ? window : nullptr;
}

juce::Rectangle<int> MainScalableComponent::userAreaOfWindow (const juce::Component& window) const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (window.getScreenBounds());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}

juce::Point<int> MainScalableComponent::windowFrameSize (const juce::Component& window) const
{
    const auto system = systemFrameOf (window);
    return { window.getWidth() - getWidth() + system.getLeftAndRight(),
             window.getHeight() - getHeight() + system.getTopAndBottom() };
}

void MainScalableComponent::placeWindowOnItsDisplay()
{
    auto* window = placedWindow();
    if (window == nullptr)
        return;

    const auto area = userAreaOfWindow (*window);
    if (area.isEmpty())
        return;

    const auto systemFrame = systemFrameOf (*window);
    const auto outer = systemFrame.addedTo (window->getBounds());
    const auto topLeft = windowPlacement::topLeftOn (area, { outer.getWidth(), outer.getHeight() });
    window->setTopLeftPosition (topLeft.x + systemFrame.getLeft(), topLeft.y + systemFrame.getTop());
}

float MainScalableComponent::getScale() const
{
    return mainComponent.getTransform().mat00;
}
