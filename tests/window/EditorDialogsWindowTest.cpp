/*
 * Tests the editor's Settings and About dialogs in a MainScalableComponent created without a
 * window, with a fake MIDI device provider installed for the fixture's lifetime. Each test clicks
 * a button, pumps messages until the dialog pointer is set or cleared, and checks sizes, the
 * stored zoom and the content's scale. The fixture's destructor closes any dialog still open and
 * waits until both pointers are null before it destroys the content.
 */
#include "app/AboutComponent.h"
#include "app/MainScalableComponent.h"
#include "app/SettingsComponent.h"
#include "editor/MainComponent.h"
#include "model/Constants.h"

#include "../editor/support/FakeMidiDevices.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The editor in a window content of its own, on the desktop, with no MIDI
// devices to find.
class EditorDialogsWindowTest : public ::testing::Test
{
protected:
    EditorDialogsWindowTest()
    {
        // The timer is stopped and zoom 100 stored before any test runs, so the content starts
        // 1440 wide and a Cancel leaves 100 stored.
        editor->stopTimer();
        editor->settingsFile.setValue (ConfigPropertyNames::zoom, 100);
    }

    ~EditorDialogsWindowTest() override
    {
        // Both dialogs are ended with result 1. The wait then keeps the content alive until the
        // editor's dialog pointers have become null.
        for (auto* dialog : { editor->settingsDialog.getComponent(), editor->aboutDialog.getComponent() })
            if (dialog != nullptr)
                dialog->exitModalState (1);
        testSupport::pumpMessagesUntil ([this] { return editor->settingsDialog == nullptr && editor->aboutDialog == nullptr; });
        content.reset();
    }

    void pressEscape (juce::DialogWindow& dialog)
    {
        // Calling through Component reaches keyPressed as a public member, so the dialog gets
        // Escape without needing keyboard focus.
        static_cast<juce::Component&> (dialog).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }

    SettingsComponent* settingsContent()
    {
        // Callers must first wait until settingsDialog is set, since it is dereferenced here.
        return dynamic_cast<SettingsComponent*> (editor->settingsDialog->getContentComponent());
    }

    // The provider members are declared before content, so the fake devices are in place when
    // MainComponent is built and are removed only after content is gone.
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed { devices };
    std::unique_ptr<MainScalableComponent> content = std::make_unique<MainScalableComponent>();
    // Points into content, so it is valid only until content is reset.
    MainComponent* editor = &content->mainComponent;
};
} // namespace

TEST_F (EditorDialogsWindowTest, SettingsButtonOpensAModalFixedSizeDialog)
{
    editor->btnSettings.triggerClick();
    // The wait covers both the pointer and isShowing, so the checks below run on a dialog that is
    // on screen.
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->settingsDialog != nullptr && editor->settingsDialog->isShowing(); }));

    auto& dialog = *editor->settingsDialog;
    EXPECT_EQ (dialog.getName(), "Settings");
    EXPECT_TRUE (dialog.isCurrentlyModal());
    EXPECT_FALSE (dialog.isResizable());
    EXPECT_FALSE (dialog.isUsingNativeTitleBar());
    EXPECT_EQ (dialog.getBackgroundColour(), juce::Colour (0xff0e345a));
    ASSERT_NE (settingsContent(), nullptr);
    EXPECT_EQ (settingsContent()->getWidth(), 350);
    EXPECT_EQ (settingsContent()->getHeight(), 313);
}

TEST_F (EditorDialogsWindowTest, OkStoresAndZoomsTheWindowContent)
{
    editor->btnSettings.triggerClick();
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->settingsDialog != nullptr; }));

    settingsContent()->sldZoom.setValue (150);
    settingsContent()->btnOk.triggerClick();
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->settingsDialog == nullptr; }));

    EXPECT_EQ (editor->settingsFile.getIntValue (ConfigPropertyNames::zoom), 150);
    // Zoom 150 scales the 1440-wide content to 2160 (1440 × 1.5) and the height to 1612.
    EXPECT_EQ (content->getWidth(), 2160);
    EXPECT_EQ (content->getHeight(), 1612);
    // The callback ran the settings loader: its status line is already there.
    const auto statusAfterOk = editor->midiStatusLabel.getText();
    // Running loadSettings again gives the same text, which shows OK had already run it; Cancel
    // below leaves the label empty.
    editor->loadSettings();
    EXPECT_EQ (statusAfterOk, editor->midiStatusLabel.getText());
}

TEST_F (EditorDialogsWindowTest, CancelChangesNothing)
{
    editor->btnSettings.triggerClick();
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->settingsDialog != nullptr; }));

    settingsContent()->sldZoom.setValue (50);
    settingsContent()->btnCancel.triggerClick();
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->settingsDialog == nullptr; }));

    EXPECT_EQ (editor->settingsFile.getIntValue (ConfigPropertyNames::zoom), 100);
    EXPECT_EQ (content->getWidth(), 1440);
    // An empty status label shows that Cancel did not run the settings loader.
    EXPECT_EQ (editor->midiStatusLabel.getText(), "");
}

// Escape ends the dialog like its close button: nothing stored, but the
// stored zoom is applied again.
TEST_F (EditorDialogsWindowTest, EscapeReappliesTheStoredSettingsOnly)
{
    // 75 is stored before opening, so Escape must apply 75 again, not the slider's 200: 1440 ×
    // 0.75 = 1080.
    editor->settingsFile.setValue (ConfigPropertyNames::zoom, 75);
    editor->btnSettings.triggerClick();
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->settingsDialog != nullptr; }));

    settingsContent()->sldZoom.setValue (200);
    pressEscape (*editor->settingsDialog);
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->settingsDialog == nullptr; }));

    EXPECT_EQ (editor->settingsFile.getIntValue (ConfigPropertyNames::zoom), 75);
    EXPECT_EQ (content->getWidth(), 1080);
    EXPECT_EQ (content->getHeight(), 806);
}

TEST_F (EditorDialogsWindowTest, AboutButtonOpensTheAboutBoxAndEscapeClosesIt)
{
    editor->btnAbout.triggerClick();
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->aboutDialog != nullptr && editor->aboutDialog->isShowing(); }));

    auto& dialog = *editor->aboutDialog;
    EXPECT_EQ (dialog.getName(), "About");
    EXPECT_TRUE (dialog.isCurrentlyModal());
    EXPECT_FALSE (dialog.isResizable());
    EXPECT_EQ (dialog.getBackgroundColour(), juce::Colour (0xff0e345a));
    auto* about = dynamic_cast<AboutComponent*> (dialog.getContentComponent());
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (about->getWidth(), 300);
    EXPECT_EQ (about->getHeight(), 330);
    // The About content uses the editor's own look-and-feel object, not a copy.
    EXPECT_EQ (&about->getLookAndFeel(), &editor->customLookAndFeel);

    pressEscape (dialog);
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([this] { return editor->aboutDialog == nullptr; }));
    // Closing the About box leaves the content at zoom 100, still 1440 wide.
    EXPECT_EQ (content->getWidth(), 1440);
}
