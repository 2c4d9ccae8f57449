#pragma once

// The main window's content: the editor at its fixed design size, drawn
// uniformly scaled to whatever size the window gives this component. Only
// this component changes size; the editor follows by a scale transform.

#include "editor/MainComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainScalableComponent : public juce::Component
{
public:
    MainScalableComponent();
    ~MainScalableComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The content size for a zoom in percent (windowPlacement::sizeForZoom).
    static juce::Point<int> sizeForZoom (int zoomPercent, int width, int height);

    // Takes the size for a zoom and scales the editor to it. The window
    // around it follows the size and is then placed on its display: centred
    // where it fits, else with its title bar and left edge on the display.
    void applyZoom (int zoomPercent);

    // The zoom to show on the window's display: the stored one, or where the
    // whole window would not fit at it the largest smaller zoom that fits
    // (at least 50); with none stored (a first start) the largest up to 100
    // that fits. Nothing is stored here: the settings dialog's "OK" does
    // that, and a stored zoom too large for this display stays stored.
    int zoomToShow();

    // Applies zoomToShow() when it differs from the zoom shown. The window
    // is placed only then: one the user moved stays where it is otherwise.
    void refreshZoom();

    // The zoom last applied.
    int getZoom() const noexcept { return zoom; }

    // The factor the editor is drawn at.
    float getScale() const;

    MainComponent mainComponent;
    int baseWidth = 0;
    int baseHeight = 0;
    float aspectRatio = 0.0f;
    juce::Point<int> lastScreenPosition;

private:
    // The window around this content, when it is on the desktop.
    juce::Component* placedWindow() const;
    // The user area of the display that holds most of the window.
    juce::Rectangle<int> userAreaOfWindow (const juce::Component& window) const;
    // What the window adds around this content: title bar, borders and
    // whatever frame the system draws.
    juce::Point<int> windowFrameSize (const juce::Component& window) const;
    void placeWindowOnItsDisplay();

    int zoom = 100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainScalableComponent)
};
