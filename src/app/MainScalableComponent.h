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

    // Takes the size for a zoom (keeping the position; a window around it
    // follows) and scales the editor to it.
    void applyZoom (int zoomPercent);

    // The factor the editor is drawn at.
    float getScale() const;

    MainComponent mainComponent;
    int baseWidth = 0;
    int baseHeight = 0;
    float aspectRatio = 0.0f;
    juce::Point<int> lastScreenPosition;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainScalableComponent)
};
