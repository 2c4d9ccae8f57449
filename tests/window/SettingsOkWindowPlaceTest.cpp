#include "app/MainWindow.h"
#include "app/WindowPlacement.h"
#include "model/AppDataDir.h"
#include "TestSupport.h"
#include "../editor/support/FakeEditorUi.h"
#include "../editor/support/FakeMidiDevices.h"

#include <gtest/gtest.h>

#include <iostream>

// "OK" in the settings dialog re-applies the stored settings. A user who
// moved the window aside and only changed a MIDI device keeps the window
// where they put it; it is placed on its display only when the zoom it shows
// changes.
TEST (SettingsDialogOk, MovesTheWindowOnlyWhenTheShownZoomChanges)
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

    window = nullptr;
    testSupport::pumpMessagesFor (50);
    global::getAppDataDir().deleteRecursively();
}
