#include "app/MainWindow.h"
#include "app/WindowPlacement.h"
#include "model/AppDataDir.h"
#include "TestSupport.h"
#include "../editor/support/FakeEditorUi.h"
#include "../editor/support/FakeMidiDevices.h"

#include <gtest/gtest.h>

// The settings dialog's "OK" changes the zoom of a window already on screen:
// the window is then centred on its display where it fits, and otherwise
// keeps its title bar and left edge on it. With no zoom stored, closing the
// dialog keeps the zoom the first start picked.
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

    for (const int zoom : { 200, 50, 137 })
    {
        editor.settingsFile.setValue (ConfigPropertyNames::zoom, zoom);
        MainComponent::DialogCallback (&editor).modalStateFinished (0);
        EXPECT_EQ (content->getZoom(), zoom);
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
