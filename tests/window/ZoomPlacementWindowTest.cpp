#include "app/MainWindow.h"
#include "app/WindowPlacement.h"
#include "model/AppDataDir.h"
#include "TestSupport.h"
#include "../editor/support/FakeEditorUi.h"
#include "../editor/support/FakeMidiDevices.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
// The main window shown as a start shows it, on a fresh library, with fake
// devices and boxes; the display's user area it lies on.
class ShownMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        global::getAppDataDir().deleteRecursively();
        window = std::make_unique<PelmoroApplication::MainWindow> ("Pelmoro");
        window->getEditor().stopTimer();
        testSupport::FakeEditorUi::installIn (window->getEditor());
        content = window->scalableComponent;
        content->applyZoom (content->zoomToShow());
        window->setVisible (true);
        ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return window->isShowing() && window->getPeer() != nullptr; }));

        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        ASSERT_NE (display, nullptr);
        area = display->userArea;
    }

    void TearDown() override
    {
        window = nullptr;
        testSupport::pumpMessagesFor (50);
        global::getAppDataDir().deleteRecursively();
    }

    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed { devices };
    std::unique_ptr<PelmoroApplication::MainWindow> window;
    MainScalableComponent* content = nullptr;
    juce::Rectangle<int> area;
};

using MainWindowZoom = ShownMainWindow;
using SettingsDialogOk = ShownMainWindow;
} // namespace

// The settings dialog's "OK" changes the zoom of a window already on screen:
// the window is then shown at the stored zoom or, where that is too large
// for its display, at the largest that fits, and centred on the display.
// With no zoom stored, closing the dialog keeps the zoom the first start
// picked.
TEST_F (MainWindowZoom, EveryZoomChangePlacesTheWindowOnItsDisplay)
{
    auto& editor = window->getEditor();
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

}


// "OK" in the settings dialog re-applies the stored settings. A user who
// moved the window aside and only changed a MIDI device keeps the window
// where they put it; it is placed on its display only when the zoom it shows
// changes.
TEST_F (SettingsDialogOk, MovesTheWindowOnlyWhenTheShownZoomChanges)
{
    auto& editor = window->getEditor();
    const auto aside = area.getTopLeft() + juce::Point<int> (5, 7);

    // 55 and 60 fit every screen the tests run on (1366 x 768 has room for 68).
    struct Step
    {
        int stored;
        bool placed;
    };
    const Step steps[] {
        { 55, true },   // the first start showed a larger zoom
        { 55, false },  // OK with the zoom unchanged
        { 60, true },
        { 60, false },
        { 200, true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE ("stored " + juce::String (step.stored));
        window->setTopLeftPosition (aside);
        testSupport::pumpMessagesFor (50);
        ASSERT_EQ (window->getPosition(), aside);

        editor.settingsFile.setValue (ConfigPropertyNames::zoom, step.stored);
        MainComponent::DialogCallback (&editor).modalStateFinished (0);
        testSupport::pumpMessagesFor (50);

        const auto bounds = window->getBounds();
        if (step.placed)
            EXPECT_EQ (bounds.getPosition(), windowPlacement::topLeftOn (area, { bounds.getWidth(), bounds.getHeight() }))
                << bounds.toString() << " on " << area.toString();
        else
            EXPECT_EQ (bounds.getPosition(), aside) << "moved although the zoom stayed " << content->getZoom();
        EXPECT_TRUE (area.contains (bounds)) << bounds.toString() << " on " << area.toString();
    }

    // A stored zoom changed from one too large for this display to another
    // too large shows the same zoom: the window stays.
    const auto largestShown = content->getZoom();
    if (largestShown < 190)
    {
        window->setTopLeftPosition (aside);
        testSupport::pumpMessagesFor (50);
        editor.settingsFile.setValue (ConfigPropertyNames::zoom, 190);
        MainComponent::DialogCallback (&editor).modalStateFinished (0);
        testSupport::pumpMessagesFor (50);
        EXPECT_EQ (content->getZoom(), largestShown);
        EXPECT_EQ (window->getPosition(), aside);
    }
    else
    {
        std::cout << "[ NOTE     ] this display has room for zoom 190: the last case needs a smaller one" << std::endl;
    }

}
