#include "app/MainWindow.h"
#include "app/WindowPlacement.h"
#include "model/AppDataDir.h"
#include "TestSupport.h"
#include "../editor/support/FakeEditorUi.h"
#include "../editor/support/FakeMidiDevices.h"

#include <gtest/gtest.h>

// The settings dialog's "OK" changes the zoom of a window already on screen:
// the window is then shown at the stored zoom or, where that is too large
// for its display, at the largest that fits, and centred on the display.
// With no zoom stored, closing the dialog keeps the zoom the first start
// picked.
TEST (MainWindow, EveryZoomChangePlacesTheWindowOnItsDisplay)
{
    global::getAppDataDir().deleteRecursively();
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed (devices);

    auto window = std::make_unique<PelmoroApplication::MainWindow> ("Pelmoro");
    auto& editor = window->getEditor();
    editor.stopTimer();
    testSupport::FakeEditorUi::installIn (editor);
    auto* content = window->scalableComponent;
    content->applyZoom (content->zoomToShow());
    window->setVisible (true);
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return window->isShowing() && window->getPeer() != nullptr; }));

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto area = display->userArea;
    const auto firstZoom = content->getZoom();

    const auto expectPlaced = [&] (const juce::String& what)
    {
        const auto bounds = window->getBounds();
        EXPECT_EQ (bounds.getPosition(), windowPlacement::topLeftOn (area, { bounds.getWidth(), bounds.getHeight() }))
            << what << ": " << bounds.toString() << " on " << area.toString();
        EXPECT_TRUE (area.contains (bounds.getTopLeft())) << what;
    };
    expectPlaced ("first start");
    EXPECT_TRUE (area.contains (window->getBounds())) << "the first start fits";

    // A zoom too large for the display is shown at the largest that fits.
    const auto fits = [&] (int zoom)
    {
        const juce::Point<int> frame { window->getWidth() - content->getWidth(), window->getHeight() - content->getHeight() };
        const auto outer = MainScalableComponent::sizeForZoom (zoom, MainComponent::designWidth, MainComponent::designHeight) + frame;
        return outer.x <= area.getWidth() && outer.y <= area.getHeight();
    };
    for (const int zoom : { 200, 50, 137 })
    {
        editor.settingsFile.setValue (ConfigPropertyNames::zoom, zoom);
        MainComponent::DialogCallback (&editor).modalStateFinished (0);
        const auto shown = content->getZoom();
        if (fits (zoom))
            EXPECT_EQ (shown, zoom);
        else
            EXPECT_TRUE (shown < zoom && fits (shown) && ! fits (shown + 1)) << "zoom " << zoom << " shown at " << shown;
        EXPECT_TRUE (area.contains (window->getBounds())) << "zoom " << zoom;
        expectPlaced ("zoom " + juce::String (zoom));
    }

    editor.settingsFile.removeValue (ConfigPropertyNames::zoom);
    MainComponent::DialogCallback (&editor).modalStateFinished (0);
    EXPECT_EQ (content->getZoom(), firstZoom) << "closed with nothing stored";
    expectPlaced ("nothing stored");

    window = nullptr;
    testSupport::pumpMessagesFor (50);
    global::getAppDataDir().deleteRecursively();
}
