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

    // The content size for a zoom in percent: the design size times
    // zoom / 100 in single precision, each rounded to the nearest integer
    // (a half to the even one).
    static juce::Point<int> sizeForZoom (int zoomPercent, int width, int height);

    // Takes the size for a zoom and scales the editor to it. The window
    // around it follows the size and is then placed on its display: centred
    // where it fits, else with its title bar and left edge on the display.
    void applyZoom (int zoomPercent);

    // The zoom to show: the stored one; with none stored (a first start) the
    // largest up to 100 at which the whole window fits its display. Nothing
    // is stored here: the settings dialog's "OK" does that.
    int zoomToShow();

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
