/*
 * Drives a whole PelmoroApplication through initialise and shutdown, with a fake MIDI device
 * provider and a settings file written beforehand. It then checks the window, the editor, the
 * opened devices, the first-run alert and the library lock.
 */
#include "app/MainWindow.h"
#include "editor/SettingsFileOptions.h"
#include "model/AppDataDir.h"
#include "TestSupport.h"
#include "../editor/support/FakeMidiDevices.h"
#include "FrameworkSettingsFile.h"

#include <gtest/gtest.h>

// Start-up as the application runs it: the window at the stored zoom, shown,
// the devices opened and reported, the library loaded and locked against a
// second program; shut-down takes the window away and lets the library go.
TEST (PelmoroApplication, StartsWithTheStoredSettingsAndHoldsTheLibrary)
{
    // Deleting the data folder first gives a fresh library, which is why the first-run question
    // appears below.
    global::getAppDataDir().deleteRecursively();
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed (devices);
    devices.addOutput ("Drum Out", "out-1");
    {
        // The inner scope saves and ends this PropertiesFile before the application opens the same
        // settings file.
        juce::PropertiesFile stored (settingsFileOptions());
        stored.setValue (ConfigPropertyNames::zoom, "50");
        stored.setValue (ConfigPropertyNames::midiOutDeviceId, "out-1");
        stored.setValue (ConfigPropertyNames::midiOutDeviceName, "Drum Out");
        stored.setValue (ConfigPropertyNames::midiInDeviceId, "none");
        stored.setValue (ConfigPropertyNames::midiInDeviceName, "none");
        ASSERT_TRUE (stored.save());
    }

    PelmoroApplication app;
    EXPECT_EQ (app.getApplicationName(), "Pelmoro");
    EXPECT_EQ (app.getApplicationVersion(), "1.2.6");
    EXPECT_TRUE (app.moreThanOneInstanceAllowed()) << "JUCE's machine-wide check is off; the library lock decides";

    app.initialise ({});
    ASSERT_NE (app.mainWindow, nullptr);
    auto& window = *app.mainWindow;
    auto& editor = window.getEditor();
    // Stopping the editor's timer keeps its callbacks out of the message pumping below.
    editor.stopTimer();

    EXPECT_EQ (window.getName(), "Pelmoro");
    EXPECT_TRUE (window.isVisible());
    // Zoom 50 halves the 1440-wide content to 720, and the height comes out at 538.
    EXPECT_EQ (window.scalableComponent->getWidth(), 720);
    EXPECT_EQ (window.scalableComponent->getHeight(), 538);
    EXPECT_FLOAT_EQ (window.scalableComponent->getScale(), 0.5f);
    EXPECT_EQ (editor.midiStatusLabel.getText(), "MIDI output device: [Drum Out] Channel: 1 | MIDI input device: [none]");
    EXPECT_EQ (editor.kitList.size(), 1024u);
    EXPECT_EQ (devices.log->lines(), juce::StringArray { "open output out-1" });

    // A fresh library: the first-run question waits over the window.
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));
    EXPECT_NE (dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0)), nullptr);
    // The alert is cancelled here so no modal box is left on the desktop for the final count.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();

    // A second LibraryLock on the same folder sees the running application's lock as held
    // elsewhere; after shutdown it no longer does.
    EXPECT_TRUE (LibraryLock (global::getAppDataDir()).isHeldElsewhere());

    app.shutdown();
    EXPECT_EQ (app.mainWindow, nullptr);
    EXPECT_FALSE (LibraryLock (global::getAppDataDir()).isHeldElsewhere());
    // Pumping the loop for 50 ms gives the desktop time to drop the closed window before the
    // components are counted.
    testSupport::pumpMessagesFor (50);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
    global::getAppDataDir().deleteRecursively();
}
