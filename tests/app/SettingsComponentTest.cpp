/*
 * Exercises the settings dialog against a fake MIDI device provider and a real settings file on
 * disk. Each test builds a SettingsFile through makeSettings, constructs a SettingsComponent on it
 * (or on nullptr), drives its combo boxes, slider and buttons directly, and then checks either the
 * in-memory values or, through readBack, what reached the disk. "OK" is expected to write every
 * key and save at once, while "Cancel" must leave both memory and file untouched. Later tests pin
 * down the layout at 350 x 313 and the painting done by the dialog's own look and feel.
 */
#include "app/SettingsComponent.h"
#include "model/Constants.h"

#include "../editor/support/FakeMidiDevices.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace keys = ConfigPropertyNames;

namespace
{
const juce::StringArray allKeys { keys::midiOutDeviceName, keys::midiOutDeviceId, keys::midiOutChannel,
                                  keys::midiInDeviceName, keys::midiInDeviceId, keys::midiInChannel,
                                  keys::midiInMap, keys::zoom };

// A settings file of its own in a fresh folder, and three outputs (two of
// them with the same name) and two inputs.
class SettingsDialogTest : public ::testing::Test
{
protected:
    // Provider order fixes the combo IDs: outputs get IDs 1 to 3, and inputs get 2 and 3 behind
    // the "-- none --" entry. Keeping two outputs under one name is what lets the tests tell
    // selection by identifier apart from selection by name.
    SettingsDialogTest()
    {
        devices.addOutput ("Drum Machine", "out-a");
        devices.addOutput ("Drum Machine", "out-b");
        devices.addOutput ("Other Synth", "out-c");
        devices.addInput ("Keyboard", "in-a");
        devices.addInput ("Pads", "in-b");
        // The settings file lives inside this folder, so the folder must exist before makeSettings
        // saves into it.
        folder.createDirectory();
    }

    // Removes the settings file along with its folder, so no test sees another test's values.
    ~SettingsDialogTest() override { folder.deleteRecursively(); }

    // Every given key is written and the file is saved at once, so the file on disk starts out
    // holding exactly these values. An empty map yields a saved file with no keys, which is the
    // "first opening" case.
    std::unique_ptr<SettingsFile> makeSettings (const std::map<juce::String, juce::String>& values = {})
    {
        auto settings = std::make_unique<SettingsFile> (settingsPath, 60000);
        for (const auto& [key, value] : values)
            settings->setValue (key, value);
        settings->save();
        return settings;
    }

    // What the file on disk holds, as a fresh reader sees it.
    std::unique_ptr<juce::PropertiesFile> readBack()
    {
        // A separate PropertiesFile with default options reads only what was saved to disk, not
        // what the dialog left in the SettingsFile's memory.
        return std::make_unique<juce::PropertiesFile> (settingsPath, juce::PropertiesFile::Options());
    }

    // Declared before installed: members are built in order and destroyed in reverse, so the
    // provider is installed after it exists and removed before it dies.
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed { devices };
    // A fresh Uuid gives each test its own folder under the temporary home.
    juce::File folder = testSupport::temporaryHome().getChildFile ("settings-dialog-" + juce::Uuid().toString());
    juce::File settingsPath = folder.getChildFile ("Pelmoro.conf");
};
} // namespace

// Item IDs run from 1 because a JUCE combo ID of 0 means "nothing selected". The map box holds the
// two channel choices followed by 16 fixed channels, so "Channel 16" is the 18th item.
TEST_F (SettingsDialogTest, ListsTheDevicesInProviderOrder)
{
    auto settings = makeSettings();
    SettingsComponent dialog (settings.get());

    ASSERT_EQ (dialog.cmbMidiOutDevice.getNumItems(), 3);
    EXPECT_EQ (dialog.cmbMidiOutDevice.getItemText (0), "Drum Machine");
    EXPECT_EQ (dialog.cmbMidiOutDevice.getItemId (0), 1);
    EXPECT_EQ (dialog.cmbMidiOutDevice.getItemText (2), "Other Synth");
    EXPECT_EQ (dialog.cmbMidiOutDevice.getItemId (2), 3);

    ASSERT_EQ (dialog.cmbMidiInDevice.getNumItems(), 3);
    EXPECT_EQ (dialog.cmbMidiInDevice.getItemText (0), "-- none --");
    EXPECT_EQ (dialog.cmbMidiInDevice.getItemId (0), 1);
    EXPECT_EQ (dialog.cmbMidiInDevice.getItemText (2), "Pads");
    EXPECT_EQ (dialog.cmbMidiInDevice.getItemId (2), 3);

    ASSERT_EQ (dialog.cmbMidiOutChannel.getNumItems(), 16);
    EXPECT_EQ (dialog.cmbMidiOutChannel.getItemText (15), "16");
    ASSERT_EQ (dialog.cmbMidiInChannel.getNumItems(), 17);
    EXPECT_EQ (dialog.cmbMidiInChannel.getItemText (0), "All");
    EXPECT_EQ (dialog.cmbMidiInChannel.getItemText (16), "16");
    ASSERT_EQ (dialog.cmbMapInput.getNumItems(), 18);
    EXPECT_EQ (dialog.cmbMapInput.getItemText (0), "Output channel");
    EXPECT_EQ (dialog.cmbMapInput.getItemText (1), "Input channel");
    EXPECT_EQ (dialog.cmbMapInput.getItemText (17), "Channel 16");
    EXPECT_EQ (dialog.cmbMapInput.getItemId (17), 18);
}

// The output box starts with nothing selected, and every other control starts at its first item or
// at 100 % zoom.
TEST_F (SettingsDialogTest, FirstOpeningShowsDefaultsAndOkStoresThem)
{
    auto settings = makeSettings();
    SettingsComponent dialog (settings.get());

    EXPECT_EQ (dialog.cmbMidiOutDevice.getSelectedItemIndex(), -1);
    EXPECT_EQ (dialog.cmbMidiOutChannel.getText(), "1");
    EXPECT_EQ (dialog.cmbMidiInDevice.getText(), "-- none --");
    EXPECT_EQ (dialog.cmbMidiInChannel.getText(), "All");
    EXPECT_EQ (dialog.cmbMapInput.getText(), "Output channel");
    EXPECT_EQ (dialog.sldZoom.getValue(), 100.0);

    // onClick is called directly with no window around the dialog. The pump then lets any
    // asynchronous work queued by the click run before the file is read.
    dialog.btnOk.onClick();
    testSupport::pumpMessagesFor (20);

    // Written at once, not after the file's save delay.
    const auto stored = readBack();
    // With nothing selected, the output name and identifier are stored as empty strings. A missing
    // input is stored as "none", "All" as channel "0", and "Output channel" as map "0".
    const std::map<juce::String, juce::String> expected { { keys::midiOutDeviceName, "" }, { keys::midiOutDeviceId, "" },
                                                          { keys::midiOutChannel, "1" }, { keys::midiInDeviceName, "none" },
                                                          { keys::midiInDeviceId, "none" }, { keys::midiInChannel, "0" },
                                                          { keys::midiInMap, "0" }, { keys::zoom, "100" } };
    for (const auto& [key, value] : expected)
    {
        EXPECT_TRUE (stored->containsKey (key)) << key;
        EXPECT_EQ (stored->getValue (key), value) << key;
    }
}

// The stored map value is the item index: "3" is the fourth item, "Channel 2", after "Output
// channel", "Input channel" and "Channel 1".
TEST_F (SettingsDialogTest, PreselectsFromStoredIdentifiers)
{
    auto settings = makeSettings ({ { keys::midiOutDeviceName, "Drum Machine" }, { keys::midiOutDeviceId, "out-b" },
                                    { keys::midiOutChannel, "10" }, { keys::midiInDeviceName, "Pads" },
                                    { keys::midiInDeviceId, "in-b" }, { keys::midiInChannel, "5" },
                                    { keys::midiInMap, "3" }, { keys::zoom, "150" } });
    SettingsComponent dialog (settings.get());

    // Two outputs share the name; the identifier tells them apart.
    EXPECT_EQ (dialog.cmbMidiOutDevice.getSelectedItemIndex(), 1);
    EXPECT_EQ (dialog.cmbMidiOutChannel.getText(), "10");
    // Pads is the second provider input and sits behind "-- none --", so its ID is 3.
    EXPECT_EQ (dialog.cmbMidiInDevice.getSelectedId(), 3);
    EXPECT_EQ (dialog.cmbMidiInDevice.getText(), "Pads");
    EXPECT_EQ (dialog.cmbMidiInChannel.getText(), "5");
    EXPECT_EQ (dialog.cmbMapInput.getText(), "Channel 2");
    EXPECT_EQ (dialog.sldZoom.getValue(), 150.0);
}

// Both a literal "none" and an identifier no provider input has end up on "-- none --". An unknown
// output identifier leaves the output box empty rather than falling back to a device of the same
// name.
TEST_F (SettingsDialogTest, UnknownOrNoneDevicesLeaveNoOutputAndNoInput)
{
    for (const auto* inputId : { "none", "in-unplugged" })
    {
        auto settings = makeSettings ({ { keys::midiOutDeviceId, "out-unplugged" }, { keys::midiInDeviceId, inputId } });
        SettingsComponent dialog (settings.get());

        EXPECT_EQ (dialog.cmbMidiOutDevice.getSelectedItemIndex(), -1) << inputId;
        EXPECT_EQ (dialog.cmbMidiInDevice.getText(), "-- none --") << inputId;
    }
}

// Reading the IDs: an output channel ID is the channel itself (12 gives "12"). An input channel ID
// is the channel plus one, because ID 1 is "All" (8 gives "7"). A map ID is the stored value plus
// one (2 gives "1"). Device ID 2 is the second output, out-b, and the first input, Keyboard.
TEST_F (SettingsDialogTest, OkStoresEveryKeyOfTheChoices)
{
    auto settings = makeSettings();
    SettingsComponent dialog (settings.get());

    dialog.cmbMidiOutDevice.setSelectedId (2);
    dialog.cmbMidiOutChannel.setSelectedId (12);
    dialog.cmbMidiInDevice.setSelectedId (2);
    dialog.cmbMidiInChannel.setSelectedId (8);    // channel 7
    dialog.cmbMapInput.setSelectedId (2);         // input channel
    dialog.sldZoom.setValue (75);
    dialog.btnOk.onClick();
    testSupport::pumpMessagesFor (20);

    const auto stored = readBack();
    EXPECT_EQ (stored->getValue (keys::midiOutDeviceName), "Drum Machine");
    EXPECT_EQ (stored->getValue (keys::midiOutDeviceId), "out-b");
    EXPECT_EQ (stored->getValue (keys::midiOutChannel), "12");
    EXPECT_EQ (stored->getValue (keys::midiInDeviceName), "Keyboard");
    EXPECT_EQ (stored->getValue (keys::midiInDeviceId), "in-a");
    EXPECT_EQ (stored->getValue (keys::midiInChannel), "7");
    EXPECT_EQ (stored->getValue (keys::midiInMap), "1");
    EXPECT_EQ (stored->getValue (keys::zoom), "75");
}

// No pump and no readBack here: these checks read the SettingsFile's memory, so OK must set the
// values before its click handler returns. Choosing "-- none --" stores channel "0" even though
// channel "4" was stored before.
TEST_F (SettingsDialogTest, NoInputStoresNoneAndChannelZero)
{
    auto settings = makeSettings ({ { keys::midiInDeviceId, "in-a" }, { keys::midiInChannel, "4" } });
    SettingsComponent dialog (settings.get());

    dialog.cmbMidiInDevice.setSelectedId (1);
    dialog.btnOk.onClick();

    EXPECT_EQ (settings->getValue (keys::midiInDeviceName), "none");
    EXPECT_EQ (settings->getValue (keys::midiInDeviceId), "none");
    EXPECT_EQ (settings->getValue (keys::midiInChannel), "0");
}

// The stored state leaves out midiInMap, so the later check shows that Cancel does not even add
// defaults for keys that were missing.
TEST_F (SettingsDialogTest, CancelStoresNothing)
{
    const std::map<juce::String, juce::String> before { { keys::midiOutDeviceName, "Other Synth" }, { keys::midiOutDeviceId, "out-c" },
                                                        { keys::midiOutChannel, "3" }, { keys::midiInDeviceId, "none" },
                                                        { keys::zoom, "120" } };
    auto settings = makeSettings (before);
    // Captured after makeSettings has saved, so the comparison after Cancel is against the exact
    // bytes on disk.
    const auto fileBefore = settingsPath.loadFileAsString();

    SettingsComponent dialog (settings.get());
    dialog.cmbMidiOutDevice.setSelectedId (1);
    dialog.cmbMidiOutChannel.setSelectedId (16);
    dialog.cmbMidiInDevice.setSelectedId (3);
    dialog.sldZoom.setValue (200);
    dialog.btnCancel.onClick();
    testSupport::pumpMessagesFor (20);

    // needsToBeSaved being false shows that no value was even changed in memory, not just that
    // nothing was written yet.
    EXPECT_FALSE (settings->needsToBeSaved());
    EXPECT_EQ (settingsPath.loadFileAsString(), fileBefore);
    for (const auto& [key, value] : before)
        EXPECT_EQ (settings->getValue (key), value) << key;
    EXPECT_FALSE (settings->containsKey (keys::midiInMap));

    // The next opening shows the stored values again.
    SettingsComponent again (settings.get());
    EXPECT_EQ (again.cmbMidiOutDevice.getText(), "Other Synth");
    EXPECT_EQ (again.cmbMidiOutChannel.getText(), "3");
    EXPECT_EQ (again.sldZoom.getValue(), 120.0);
}

// A hand-edited file can name channels no box has; such a box shows nothing
// and "OK" stores its default, never "" or "-1".
TEST_F (SettingsDialogTest, EmptyBoxesStoreTheirDefaults)
{
    // Each case fails differently. "40" and "abc" are out of range or not numbers; "0" and "-2"
    // fall below the first channel. An input channel of "17" would need ID 18, which the 17-item
    // box lacks, and a map of "18" would need ID 19 when the box ends at 18.
    struct Case { const char* outChannel; const char* inChannel; const char* inMap; };
    for (const auto& c : { Case { "40", "30", "99" }, Case { "0", "-2", "-1" }, Case { "abc", "17", "18" } })
    {
        auto settings = makeSettings ({ { keys::midiOutChannel, c.outChannel }, { keys::midiInDeviceId, "in-b" },
                                        { keys::midiInChannel, c.inChannel }, { keys::midiInMap, c.inMap } });
        SettingsComponent dialog (settings.get());

        EXPECT_EQ (dialog.cmbMidiOutChannel.getSelectedId(), 0) << c.outChannel;
        EXPECT_EQ (dialog.cmbMidiInChannel.getSelectedId(), 0) << c.inChannel;
        EXPECT_EQ (dialog.cmbMapInput.getSelectedId(), 0) << c.inMap;

        dialog.btnOk.onClick();
        EXPECT_EQ (settings->getValue (keys::midiOutChannel), "1") << c.outChannel;
        // The stored input identifier survives unchanged, so only the empty boxes fall back to
        // defaults.
        EXPECT_EQ (settings->getValue (keys::midiInDeviceId), "in-b");
        EXPECT_EQ (settings->getValue (keys::midiInChannel), "0") << c.inChannel;
        EXPECT_EQ (settings->getValue (keys::midiInMap), "0") << c.inMap;
    }
}

TEST_F (SettingsDialogTest, ZoomIsShownAndStoredWithinItsRange)
{
    struct Case { const char* stored; double shown; const char* storedByOk; };
    // Stored zooms are clamped to 50 to 200 when shown and stored as shown. An empty or
    // non-numeric value shows and stores the default 100.
    for (const auto& c : { Case { "250", 200.0, "200" }, Case { "10", 50.0, "50" }, Case { "-7", 50.0, "50" },
                           Case { "137", 137.0, "137" }, Case { "", 100.0, "100" },
                           Case { "abc", 100.0, "100" } })
    {
        auto settings = makeSettings ({ { keys::zoom, c.stored } });
        SettingsComponent dialog (settings.get());
        EXPECT_EQ (dialog.sldZoom.getValue(), c.shown) << c.stored;

        dialog.btnOk.onClick();
        EXPECT_EQ (settings->getValue (keys::zoom), c.storedByOk) << c.stored;
    }

    // Typed into the text box, too far is the end of the range.
    auto settings = makeSettings();
    SettingsComponent dialog (settings.get());
    // getValueFromText gives 250 and setValue clamps it to the slider's range, so the value
    // becomes 200. The text box shows the value with a percent sign.
    dialog.sldZoom.setValue (dialog.sldZoom.getValueFromText ("250"));
    EXPECT_EQ (dialog.sldZoom.getValue(), 200.0);
    EXPECT_EQ (dialog.sldZoom.getTextFromValue (dialog.sldZoom.getValue()), "200%");
}

// Before any zoom is stored the window shows the zoom a first start picked
// to fit the screen; the dialog offers that one, so "OK" keeps the window
// as it is. A stored zoom is shown as stored.
TEST_F (SettingsDialogTest, WithNoZoomStoredTheWindowsZoomIsOffered)
{
    // The second constructor argument is the window's current zoom. It is offered only when the
    // file holds no zoom key or when there is no file at all, as with nullptr.
    auto fresh = makeSettings();
    SettingsComponent first (fresh.get(), 68);
    EXPECT_EQ (first.sldZoom.getValue(), 68.0);
    first.btnOk.onClick();
    EXPECT_EQ (fresh->getValue (keys::zoom), "68");

    auto stored = makeSettings ({ { keys::zoom, "120" } });
    SettingsComponent later (stored.get(), 68);
    EXPECT_EQ (later.sldZoom.getValue(), 120.0);

    SettingsComponent withoutFile (nullptr, 68);
    EXPECT_EQ (withoutFile.sldZoom.getValue(), 68.0);
}

TEST_F (SettingsDialogTest, DoubleClickOnTheZoomSliderSetsOneHundred)
{
    auto settings = makeSettings ({ { keys::zoom, "180" } });
    SettingsComponent dialog (settings.get());
    // Sizing the dialog lays out its children, so the label and the slider have real bounds when
    // the events reach them.
    dialog.setSize (SettingsComponent::defaultWidth, SettingsComponent::defaultHeight);

    auto doubleClickOn = [&] (juce::Component& target)
    {
        const auto now = juce::Time::getCurrentTime();
        // The event goes to the dialog, with target as both its event component and its
        // originator. The dialog must therefore look at which child was hit: a double-click on the
        // zoom label leaves the value alone, and one on the slider resets it to 100.
        dialog.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, {},
                                                   juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                                   &target, &target, now, { 5.0f, 5.0f }, now, 2, false));
    };

    doubleClickOn (dialog.lblZoom);
    EXPECT_EQ (dialog.sldZoom.getValue(), 180.0);

    doubleClickOn (dialog.sldZoom);
    EXPECT_EQ (dialog.sldZoom.getValue(), 100.0);
    // The reset only moves the slider; the file keeps 180 until OK.
    EXPECT_EQ (settings->getValue (keys::zoom), "180");   // nothing stored before "OK"
}

// OK and Cancel work when the content is not inside a dialog window.
TEST_F (SettingsDialogTest, ButtonsWorkOutsideADialogWindow)
{
    // Cancel and then OK on one dialog, and a dialog with no settings file, must both run without
    // a dialog window to close. The nullptr dialog keeps its default zoom of 100.
    auto settings = makeSettings();
    {
        SettingsComponent dialog (settings.get());
        dialog.btnCancel.onClick();
        dialog.btnOk.onClick();
        testSupport::pumpMessagesFor (20);
    }
    SettingsComponent withoutFile (nullptr);
    withoutFile.btnOk.onClick();
    withoutFile.btnCancel.onClick();
    testSupport::pumpMessagesFor (20);
    EXPECT_EQ (withoutFile.sldZoom.getValue(), 100.0);
}

TEST_F (SettingsDialogTest, LaysOutItsChildrenAtTheDesignSize)
{
    auto settings = makeSettings();
    SettingsComponent dialog (settings.get());
    // At 350 x 313 every child sits inside a 10-pixel margin. The 270-wide device box, a 2-pixel
    // gap and the 58-wide channel box end at 340. The buttons sit 10 pixels above the bottom edge,
    // since 273 + 30 = 303.
    dialog.setSize (350, 313);

    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> expected {
        { &dialog.lblMidiOut, { 10, 10, 330, 20 } },     { &dialog.cmbMidiOutDevice, { 10, 35, 270, 20 } },
        { &dialog.cmbMidiOutChannel, { 282, 35, 58, 20 } }, { &dialog.lblMidiIn, { 10, 70, 330, 20 } },
        { &dialog.cmbMidiInDevice, { 10, 95, 270, 20 } }, { &dialog.cmbMidiInChannel, { 282, 95, 58, 20 } },
        { &dialog.lblMapInput, { 10, 130, 330, 20 } },   { &dialog.cmbMapInput, { 10, 155, 135, 20 } },
        { &dialog.lblZoom, { 10, 200, 330, 20 } },       { &dialog.sldZoom, { 10, 225, 200, 20 } },
        { &dialog.btnOk, { 210, 273, 40, 30 } },         { &dialog.btnCancel, { 260, 273, 80, 30 } },
    };
    for (const auto& [child, bounds] : expected)
        EXPECT_EQ (child->getBounds(), bounds) << child->getName() << " " << child->getBounds().toString();

    EXPECT_EQ (dialog.lblMidiOut.getText(), "MIDI output device / channel:");
    EXPECT_EQ (dialog.lblMidiIn.getText(), "MIDI input device / channel:");
    EXPECT_EQ (dialog.lblMapInput.getText(), "Map input to:");
    EXPECT_EQ (dialog.lblZoom.getText(), "UI Zoom:");
    EXPECT_EQ (dialog.btnOk.getButtonText(), "OK");
    EXPECT_EQ (dialog.btnCancel.getButtonText(), "Cancel");
    EXPECT_EQ (&dialog.cmbMidiOutDevice.getLookAndFeel(), &dialog.settingsLookAndFeel);
    EXPECT_EQ (dialog.sldZoom.getTextBoxPosition(), juce::Slider::TextBoxLeft);
}

TEST_F (SettingsDialogTest, ComboBoxPopupsUseTwentyTwoPixelItems)
{
    auto settings = makeSettings();
    SettingsComponent dialog (settings.get());
    dialog.setSize (350, 313);

    juce::Label label;
    // The popup options come from the dialog's own look and feel, so a 22-pixel item height here
    // shows that look and feel is the one in use.
    const auto options = dialog.settingsLookAndFeel.getOptionsForComboBoxPopupMenu (dialog.cmbMapInput, label);
    EXPECT_EQ (options.getStandardItemHeight(), 22);
    EXPECT_EQ (options.getTargetComponent(), &dialog.cmbMapInput);
}

// Square box in its outline colour, a chevron near the right edge, and the
// text placed clear of it.
TEST_F (SettingsDialogTest, ComboBoxesAreSquareWithASmallChevron)
{
    auto settings = makeSettings();
    SettingsComponent dialog (settings.get());
    dialog.setSize (350, 313);

    auto& box = dialog.cmbMapInput;
    // The image matches the box's laid-out size, 135 x 20 at the design size, and starts fully
    // transparent. Any pixel that has the outline colour was therefore painted by drawComboBox.
    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g (image);
        dialog.settingsLookAndFeel.drawComboBox (g, box.getWidth(), box.getHeight(), false, 0, 0, 0, 0, box);
    }

    const auto outline = box.findColour (juce::ComboBox::outlineColourId);
    // On rounded corners the corner pixel would stay partly transparent. Finding the exact outline
    // colour there shows the corners are square.
    EXPECT_EQ (image.getPixelAt (0, 0), outline);                                  // square corners
    EXPECT_EQ (image.getPixelAt (box.getWidth() - 1, box.getHeight() - 1), outline);
    EXPECT_EQ (image.getPixelAt (5, 10), box.findColour (juce::ComboBox::backgroundColourId));

    const auto arrow = box.findColour (juce::ComboBox::arrowColourId);
    // At 135 pixels wide this samples x = 126, y = 12. The alpha and brightness checks accept an
    // antialiased edge while still requiring a painted chevron there.
    const auto tip = image.getPixelAt (box.getWidth() - 9, 10 + 2);                // the chevron's lower point
    EXPECT_GT (tip.getAlpha(), 100);
    EXPECT_NEAR (tip.getBrightness(), arrow.getBrightness(), 0.25f);

    juce::Label text;
    dialog.settingsLookAndFeel.positionComboBoxText (box, text);
    // The text label keeps a 1-pixel inset from the outline and stops 20 pixels short of the right
    // edge, leaving the chevron clear: 115 x 18 at the design size.
    EXPECT_EQ (text.getBounds(), juce::Rectangle<int> (1, 1, box.getWidth() - 20, box.getHeight() - 2));
}
