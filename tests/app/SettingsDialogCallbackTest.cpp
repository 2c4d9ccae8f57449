/*
 * Checks what happens to the window once the settings dialog closes, by calling MainComponent's
 * DialogCallback directly with a result: 0 for OK and 1 for Cancel. The fixture builds the scaling
 * window content around a real editor, stops the editor's timer and empties its settings file. It
 * also saves the program-wide MIDI channel and map bytes, which loading settings overwrites, and
 * restores them afterwards. The tests cover how a zoom scales the content but not the editor, what
 * Cancel applies, which devices are reopened, the status line that results, and a PNG picture of
 * the dialog.
 */
#include "app/MainScalableComponent.h"
#include "app/SettingsComponent.h"
#include "editor/MainComponent.h"
#include "model/AppDataDir.h"
#include "model/Constants.h"

#include "../controls/ControlPaintSupport.h"
#include "../editor/support/FakeMidiDevices.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace keys = ConfigPropertyNames;

namespace
{
// The editor inside the window content that scales it, with a fake output and input to choose from.
class SettingsDialogCallbackTest : public ::testing::Test
{
protected:
    SettingsDialogCallbackTest()
    {
        devices.addOutput ("Drum Machine", "out-a");
        devices.addOutput ("Drum Machine", "out-b");
        devices.addInput ("Keyboard", "in-a");

        // The timer is stopped so only the calls made by each test act on the editor.
        editor->stopTimer();
        savedBytes = { config::midiOutChannel.load(), config::midiInChannel.load(), config::midiInMap.load() };

        // Removing every key gives each test an empty settings file, whatever the editor loaded at
        // start.
        for (const auto& key : editor->settingsFile.getAllProperties().getAllKeys())
            editor->settingsFile.removeValue (key);
    }

    ~SettingsDialogCallbackTest() override
    {
        // The content, and with it the editor, goes first, so nothing can write the MIDI bytes
        // after they are restored.
        content.reset();
        // The settings loader sets the program-wide MIDI bytes; put them back.
        config::midiOutChannel = savedBytes[0];
        config::midiInChannel = savedBytes[1];
        config::midiInMap = savedBytes[2];
        // The editor made the data folder in the test HOME; leave it as found.
        global::getAppDataDir().deleteRecursively();
    }

    // Builds a callback for this editor and reports the given modal result, just as closing the
    // dialog window would.
    void finishDialog (int result)
    {
        MainComponent::DialogCallback callback (editor);
        callback.modalStateFinished (result);
    }

    std::array<std::uint8_t, 3> savedBytes {};
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed { devices };
    std::unique_ptr<MainScalableComponent> content = std::make_unique<MainScalableComponent>();
    MainComponent* editor = &content->mainComponent;
};
} // namespace

TEST_F (SettingsDialogCallbackTest, OkAppliesTheZoomToTheWindowContent)
{
    struct Case { int zoom; int width, height; };
    // Content size is the design size 1440 x 1075 times the zoom, rounded half to even. At 150,
    // 1612.5 becomes 1612; at 50, 537.5 becomes 538. The scale is the smaller of the two side
    // ratios.
    for (const auto& c : { Case { 150, 2160, 1612 }, Case { 50, 720, 538 }, Case { 75, 1080, 806 }, Case { 200, 2880, 2150 },
                           Case { 100, 1440, 1075 } })
    {
        SettingsComponent dialog (&editor->settingsFile);
        dialog.sldZoom.setValue (c.zoom);
        dialog.btnOk.onClick();
        finishDialog (0);

        EXPECT_EQ (content->getWidth(), c.width) << c.zoom;
        EXPECT_EQ (content->getHeight(), c.height) << c.zoom;
        EXPECT_EQ (editor->getWidth(), 1440);   // the editor keeps its size; the content scales it
        EXPECT_EQ (editor->getHeight(), 1075);
        EXPECT_NEAR (content->getScale(), juce::jmin ((float) c.width / 1440.0f, (float) c.height / 1075.0f), 1.0e-6f) << c.zoom;
    }
}

TEST_F (SettingsDialogCallbackTest, CancelAppliesNothing)
{
    // The stored 150 shows that a Cancel result applies nothing at all, not even a zoom already in
    // the file.
    editor->settingsFile.setValue (keys::zoom, 150);
    SettingsComponent dialog (&editor->settingsFile);
    dialog.sldZoom.setValue (50);
    dialog.btnCancel.onClick();
    finishDialog (1);

    EXPECT_EQ (content->getWidth(), 1440);
    EXPECT_EQ (content->getHeight(), 1075);
    EXPECT_EQ (editor->settingsFile.getIntValue (keys::zoom), 150);
    EXPECT_EQ (devices.opensOfOutputs(), 0);
    EXPECT_EQ (devices.opensOfInputs(), 0);
}

// Only a hand-edited file holds a zoom outside 50 to 200; the window never
// goes beyond what the dialog allows.
TEST_F (SettingsDialogCallbackTest, AStoredZoomOutsideTheRangeIsAppliedAtItsEnd)
{
    // With no dialog involved, a result of 0 applies the stored zoom clamped to 50 to 200. So "0"
    // gives 720 and 900 gives 2880.
    editor->settingsFile.setValue (keys::zoom, "0");
    finishDialog (0);
    EXPECT_EQ (content->getWidth(), 720);

    editor->settingsFile.setValue (keys::zoom, 900);
    finishDialog (0);
    EXPECT_EQ (content->getWidth(), 2880);
}

TEST_F (SettingsDialogCallbackTest, DoesNothingOnceTheEditorIsGone)
{
    editor->settingsFile.setValue (ConfigPropertyNames::zoom, 50);
    // The callback is made while the editor exists. After the content is destroyed, the test
    // passes only if modalStateFinished touches neither the content nor the editor.
    MainComponent::DialogCallback callback (editor);
    content.reset();
    callback.modalStateFinished (0);   // no window content, no editor: nothing to touch
}

TEST_F (SettingsDialogCallbackTest, OkReopensTheDevicesWithTheNewStatusLine)
{
    editor->loadSettings();
    // An empty settings file names no output, so loading it leaves this prompt as the status line.
    ASSERT_EQ (editor->midiStatusLabel.getText(), "Please configure your MIDI devices");

    SettingsComponent dialog (&editor->settingsFile);
    // Output ID 2 is out-b, the second "Drum Machine", and input ID 2 is Keyboard. Input channel
    // ID 1 is "All".
    dialog.cmbMidiOutDevice.setSelectedId (2);
    dialog.cmbMidiOutChannel.setSelectedId (10);
    dialog.cmbMidiInDevice.setSelectedId (2);
    dialog.cmbMidiInChannel.setSelectedId (1);
    dialog.btnOk.onClick();
    finishDialog (0);

    EXPECT_NE (devices.lastOutput ("out-b"), nullptr);
    EXPECT_EQ (devices.lastOutput ("out-a"), nullptr);
    ASSERT_NE (devices.lastInput ("in-a"), nullptr);
    ASSERT_NE (editor->midiOutput, nullptr);
    ASSERT_NE (editor->midiInput, nullptr);
    EXPECT_EQ (editor->midiStatusLabel.getText(),
               "MIDI output device: [Drum Machine] Channel: 10 | MIDI input device: [Keyboard] Channel: All");
}

// A picture of the dialog as launched: settings-dialog.png.
TEST_F (SettingsDialogCallbackTest, PaintsTheDialog)
{
    editor->settingsFile.setValue (keys::midiOutDeviceId, "out-b");
    editor->settingsFile.setValue (keys::midiOutChannel, "10");
    editor->settingsFile.setValue (keys::midiInDeviceId, "in-a");
    editor->settingsFile.setValue (keys::midiInMap, "1");
    editor->settingsFile.setValue (keys::zoom, "125");

    SettingsComponent dialog (&editor->settingsFile);
    dialog.setSize (SettingsComponent::defaultWidth, SettingsComponent::defaultHeight);
    const auto image = controlPaint::paint (dialog);

    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::grey);
    EXPECT_EQ (image.getPixelAt (349, 312), juce::Colours::grey);

    // FileOutputStream appends to a file that already exists, so the old picture is deleted first
    // to get a clean PNG.
    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile ("settings-dialog.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
