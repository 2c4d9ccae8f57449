#pragma once

// The main window: its own title bar with minimise and close, a fixed size
// that only the zoom changes, and the scalable editor as its content.

#include "app/MainScalableComponent.h"
#include "app/PelmoroApplication.h"

class PelmoroApplication::MainWindow : public juce::DocumentWindow
{
public:
    // Builds the window with its content (and with it the editor), centred
    // at the design size; placed on the desktop but not yet visible.
    explicit MainWindow (const juce::String& name);
    ~MainWindow() override;

    void closeButtonPressed() override;

    // Sizes the content for a zoom in percent; the window follows.
    void applyZoom (int zoomPercent);

    MainComponent& getEditor() { return scalableComponent->mainComponent; }

    MainScalableComponent* scalableComponent = nullptr; // owned as the content

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
