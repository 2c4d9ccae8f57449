/*
 * Builds the settings dialog's content and moves values between it and a SettingsFile. The
 * constructor snapshots the MIDI device lists and fills the boxes with fixed item IDs. It then
 * selects what the file stores. storeAndClose reads the selections back into the same keys and
 * saves; cancel leaves the file untouched. Device boxes map to the snapshot arrays by position,
 * with the input box shifted by one for its "-- none --" item. So fillBoxes must run before
 * showStoredSettings, and the arrays must stay as read while the dialog is open.
 */
#include "app/SettingsComponent.h"

#include "editor/SettingsValues.h"
#include "midi/MidiPorts.h"
#include "model/Constants.h"

namespace keys = ConfigPropertyNames;

SettingsComponent::SettingsComponent (SettingsFile* propertiesToUse, int zoomWhenNoneStored)
{
    // Read once: devices that come or go while the dialog is open are not shown.
    auto& provider = getMidiDeviceProvider();
    outputDevices = provider.getAvailableOutputs();
    inputDevices = provider.getAvailableInputs();

    setLookAndFeel (&settingsLookAndFeel);
    properties = propertiesToUse;

    for (auto* child : std::initializer_list<juce::Component*> { &lblMidiOut, &cmbMidiOutDevice, &cmbMidiOutChannel,
                                                                 &lblMidiIn, &cmbMidiInDevice, &cmbMidiInChannel,
                                                                 &lblMapInput, &cmbMapInput, &lblZoom, &sldZoom,
                                                                 &btnOk, &btnCancel })
        addAndMakeVisible (child);

    btnCancel.onClick = [this] { cancel(); };
    btnOk.onClick = [this] { storeAndClose(); };

    fillBoxes();

    sldZoom.setRange (settingsValues::minimumZoom, settingsValues::maximumZoom, 1);
    sldZoom.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 20);
    sldZoom.setTextValueSuffix ("%");
    // Listening to the slider's own mouse events is what lets mouseDoubleClick see double-clicks
    // on it; false leaves out the slider's children, such as its text box.
    sldZoom.addMouseListener (this, false);

    // Must follow fillBoxes, because selecting by index needs the items to be in place.
    showStoredSettings (zoomWhenNoneStored);
}

SettingsComponent::~SettingsComponent()
{
    // Clears the pointer to settingsLookAndFeel before that member is destroyed, so the component
    // is no longer using it when it goes.
    setLookAndFeel (nullptr);
}

void SettingsComponent::fillBoxes()
{
    // Item ID i + 1 keeps each box index equal to the index into outputDevices. No item is
    // selected here, so with no stored match the box stays empty.
    for (int i = 0; i < outputDevices.size(); ++i)
        cmbMidiOutDevice.addItem (outputDevices[i].name, i + 1);

    // The "-- none --" item at index 0 shifts every input device one place: device i has index i +
    // 1 and ID i + 2.
    cmbMidiInDevice.addItem ("-- none --", 1);
    for (int i = 0; i < inputDevices.size(); ++i)
        cmbMidiInDevice.addItem (inputDevices[i].name, i + 2);

    for (int channel = 1; channel <= 16; ++channel)
        cmbMidiOutChannel.addItem (juce::String (channel), channel);
    cmbMidiOutChannel.setSelectedItemIndex (0, juce::dontSendNotification);

    cmbMidiInDevice.setSelectedItemIndex (0, juce::dontSendNotification);

    // Index 0 is "All" and index n is channel n; storeAndClose saves that index as the input
    // channel.
    cmbMidiInChannel.addItem ("All", 1);
    for (int channel = 1; channel <= 16; ++channel)
        cmbMidiInChannel.addItem (juce::String (channel), channel + 1);
    cmbMidiInChannel.setSelectedItemIndex (0, juce::dontSendNotification);

    // Stored as its index: 0 "Output channel", 1 "Input channel", then 2 for "Channel 1" up to 17
    // for "Channel 16".
    cmbMapInput.addItem ("Output channel", 1);
    cmbMapInput.addItem ("Input channel", 2);
    for (int channel = 1; channel <= 16; ++channel)
        cmbMapInput.addItem ("Channel " + juce::String (channel), channel + 2);
}

// An index that names no item (a hand-edited file) leaves the box empty;
// "OK" then stores the box's default.
void SettingsComponent::showStoredSettings (int zoomWhenNoneStored)
{
    // The fallback is set first, so the slider has a value even when the null check below returns
    // early.
    if (properties == nullptr || ! properties->containsKey (keys::zoom))
        sldZoom.setValue (zoomWhenNoneStored, juce::dontSendNotification);

    if (properties == nullptr)
        return;

    // An ID not in the snapshot matches nothing and leaves the box as fillBoxes left it.
    if (const auto outId = properties->getValue (keys::midiOutDeviceId, {}); outId.isNotEmpty())
    {
        for (int i = 0; i < outputDevices.size(); ++i)
        {
            if (outputDevices[i].identifier == outId)
            {
                cmbMidiOutDevice.setSelectedItemIndex (i, juce::dontSendNotification);
                break;
            }
        }
    }

    // Stored as the box text "1" to "16"; for example "5" becomes index 4, the item "5".
    if (const auto outChannel = properties->getValue (keys::midiOutChannel, {}); outChannel.isNotEmpty())
        cmbMidiOutChannel.setSelectedItemIndex (outChannel.getIntValue() - 1, juce::dontSendNotification);

    if (const auto inId = properties->getValue (keys::midiInDeviceId, {}); inId.isNotEmpty())
    {
        for (int i = 0; i < inputDevices.size(); ++i)
        {
            if (inputDevices[i].identifier == inId)
            {
                // The + 1 skips the "-- none --" item. A stored "none" matches no device and keeps
                // that item selected.
                cmbMidiInDevice.setSelectedItemIndex (i + 1, juce::dontSendNotification);
                break;
            }
        }
    }

    // A missing key reads as "0", which is index 0, "All". The stored value is an item index, not
    // a channel number.
    if (const auto inChannel = properties->getValue (keys::midiInChannel, "0"); inChannel.isNotEmpty())
        cmbMidiInChannel.setSelectedItemIndex (inChannel.getIntValue(), juce::dontSendNotification);

    if (const auto inMap = properties->getValue (keys::midiInMap, "0"); inMap.isNotEmpty())
        cmbMapInput.setSelectedItemIndex (inMap.getIntValue(), juce::dontSendNotification);

    // The zoom the window has: within 50 to 200, so what is shown is what
    // "OK" stores.
    if (properties->containsKey (keys::zoom))
        sldZoom.setValue (settingsValues::readZoom (*properties), juce::dontSendNotification);
}

void SettingsComponent::storeAndClose()
{
    if (properties != nullptr)
    {
        const int outIndex = cmbMidiOutDevice.getSelectedItemIndex();
        // Index -1 (empty box) fails this test, and then the name and ID are stored empty.
        const bool hasOutput = juce::isPositiveAndBelow (outIndex, outputDevices.size());
        properties->setValue (keys::midiOutDeviceName, hasOutput ? outputDevices[outIndex].name : juce::String());
        properties->setValue (keys::midiOutDeviceId, hasOutput ? outputDevices[outIndex].identifier : juce::String());

        // An empty box stores its first item rather than "" or "-1", which
        // would later read as no channel at all.
        const auto outChannel = cmbMidiOutChannel.getText();
        properties->setValue (keys::midiOutChannel, outChannel.isNotEmpty() ? outChannel : juce::String ("1"));

        const int inIndex = cmbMidiInDevice.getSelectedItemIndex() - 1;
        // ID 1 is "-- none --" and ID 0 means nothing is selected. Both store "none" and channel
        // 0, which showStoredSettings reads back as "-- none --" and "All".
        if (cmbMidiInDevice.getSelectedId() < 2 || ! juce::isPositiveAndBelow (inIndex, inputDevices.size()))
        {
            properties->setValue (keys::midiInDeviceName, "none");
            properties->setValue (keys::midiInDeviceId, "none");
            properties->setValue (keys::midiInChannel, "0");
        }
        else
        {
            properties->setValue (keys::midiInDeviceName, inputDevices[inIndex].name);
            properties->setValue (keys::midiInDeviceId, inputDevices[inIndex].identifier);
            // jmax turns an empty box's -1 into 0, which is "All".
            properties->setValue (keys::midiInChannel, juce::jmax (0, cmbMidiInChannel.getSelectedItemIndex()));
        }

        properties->setValue (keys::midiInMap, juce::jmax (0, cmbMapInput.getSelectedItemIndex()));
        // Rounded to a whole percent and clamped, so the stored zoom is always within minimumZoom
        // to maximumZoom.
        properties->setValue (keys::zoom, juce::jlimit (settingsValues::minimumZoom, settingsValues::maximumZoom, juce::roundToInt (sldZoom.getValue())));

        // Written now rather than after the file's save delay.
        properties->saveIfNeeded();
    }

    // Also reached when properties is null, so OK still closes the dialog, with 0 where cancel
    // gives 1.
    endDialog (0);
}

void SettingsComponent::cancel()
{
    endDialog (1);
}

// Outside a dialog window (a test, or content shown some other way) there
// is nothing to end.
void SettingsComponent::endDialog (int result)
{
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (result);
}

void SettingsComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Only double-clicks on the slider itself reset it to 100; the notification is sent
    // asynchronously, after the mouse event has been handled.
    if (e.eventComponent == &sldZoom)
        sldZoom.setValue (100, juce::sendNotificationAsync);
}

void SettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
}

void SettingsComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // At the default width of 350, each device box is 270 wide. Its channel box spans x 282 to
    // 340, leaving a 10-pixel right margin to match the left one. The map box is half the device
    // box width, 135.
    lblMidiOut.setBounds (10, 10, w - 20, 20);
    cmbMidiOutDevice.setBounds (10, 35, w - 80, 20);
    cmbMidiOutChannel.setBounds (cmbMidiOutDevice.getWidth() + 12, 35, 58, 20);
    lblMidiIn.setBounds (10, 70, w - 20, 20);
    cmbMidiInDevice.setBounds (10, 95, w - 80, 20);
    cmbMidiInChannel.setBounds (cmbMidiInDevice.getWidth() + 12, 95, 58, 20);
    lblMapInput.setBounds (10, 130, w - 20, 20);
    cmbMapInput.setBounds (10, 155, (w - 80) / 2, 20);
    lblZoom.setBounds (10, 200, w - 20, 20);
    sldZoom.setBounds (10, 225, 200, 20);
    // At width 350, OK spans x 210 to 250 and Cancel spans 260 to 340, both ending 10 pixels above
    // the bottom edge.
    btnOk.setBounds (w - 140, h - 40, 40, 30);
    btnCancel.setBounds (w - 90, h - 40, 80, 30);
}
