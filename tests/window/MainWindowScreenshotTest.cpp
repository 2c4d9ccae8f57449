/*
 * Builds the main window as start-up does, with fake MIDI input and output devices, a fake editor
 * UI and settings written into the editor's settings file. It then checks the window's size,
 * title-bar buttons and status line, and writes a PNG snapshot into the folder named by
 * PELMORO_TEST_OUTPUT_DIR.
 */
#include "app/MainWindow.h"
#include "editor/SettingsValues.h"
#include "model/AppDataDir.h"
#include "TestSupport.h"
#include "../editor/support/FakeEditorUi.h"
#include "../editor/support/FakeMidiDevices.h"

#include <gtest/gtest.h>

// The real window as start-up builds it: content at the stored zoom, the
// window around it, the devices reported in the status line. The picture
// goes to the test output folder.
TEST (MainWindow, StartsAtTheStoredZoomAndShowsTheEditor)
{
    global::getAppDataDir().deleteRecursively();
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed (devices);
    devices.addOutput ("Drum Out", "out-1");
    devices.addInput ("Keys", "in-1");

    auto window = std::make_unique<PelmoroApplication::MainWindow> ("Pelmoro");
    auto& editor = window->getEditor();
    editor.stopTimer();
    testSupport::FakeEditorUi::installIn (editor);
    editor.settingsFile.setValue (ConfigPropertyNames::zoom, "75");
    editor.settingsFile.setValue (ConfigPropertyNames::midiOutDeviceId, "out-1");
    editor.settingsFile.setValue (ConfigPropertyNames::midiOutDeviceName, "Drum Out");
    editor.settingsFile.setValue (ConfigPropertyNames::midiOutChannel, "10");
    editor.settingsFile.setValue (ConfigPropertyNames::midiInDeviceId, "in-1");
    editor.settingsFile.setValue (ConfigPropertyNames::midiInDeviceName, "Keys");

    // readZoom turns the stored "75" into the zoom that applyZoom sizes the content with, before
    // the window is shown.
    window->applyZoom (settingsValues::readZoom (editor.settingsFile));
    window->setVisible (true);
    editor.loadSettings();
    editor.loadFromFile();

    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return window->isShowing() && window->getPeer() != nullptr; }));
    // The extra 200 ms lets pending paints and layout settle before the sizes are checked and the
    // snapshot is taken.
    testSupport::pumpMessagesFor (200);

    auto* content = window->scalableComponent;
    ASSERT_EQ (window->getContentComponent(), content);
    EXPECT_EQ (content->getWidth(), 1080);
    EXPECT_EQ (content->getHeight(), 806);
    // The scale is the content height over 1075: 806 / 1075 ≈ 0.7498. It is a little under 0.75
    // because 1075 × 0.75 = 806.25 gives a whole height of 806.
    EXPECT_FLOAT_EQ (content->getScale(), 806.0f / 1075.0f);
    EXPECT_FALSE (window->isResizable());
    EXPECT_EQ (window->getMaximiseButton(), nullptr);
    EXPECT_NE (window->getMinimiseButton(), nullptr);
    EXPECT_NE (window->getCloseButton(), nullptr);
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_EQ (editor.midiStatusLabel.getText(),
               "MIDI output device: [Drum Out] Channel: 10 | MIDI input device: [Keys] Channel: All");

    const auto picture = window->createComponentSnapshot (window->getLocalBounds());
    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile ("main-window.png");
    // The old picture is deleted first, so a size above zero can only come from this run.
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        // The stream is scoped so it is flushed and closed before the file size is read.
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
    EXPECT_GT (file.getSize(), 0);

    // Resetting the pointer destroys the window; the pump then lets the desktop drop it before the
    // components are counted.
    window = nullptr;
    testSupport::pumpMessagesFor (50);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
    global::getAppDataDir().deleteRecursively();
}
