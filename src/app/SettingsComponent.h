#pragma once

// The settings dialog's content: MIDI output device and channel, MIDI input
// device and channel filter, the routing of incoming channel messages and
// the zoom. It shows what the settings file holds and writes it back only on
// "OK"; applying the new settings is the dialog callback's job.

#include "app/SettingsLookAndFeel.h"
#include "editor/SettingsFile.h"
#include "editor/SettingsValues.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

class SettingsComponent : public juce::Component,
                          public juce::Slider::Listener
{
public:
    static constexpr int defaultWidth = 350;
    static constexpr int defaultHeight = 313;

    // Lists the devices once (through getMidiDeviceProvider()), then shows
    // the stored settings; with no zoom stored, zoomWhenNoneStored (the zoom
    // the window shows). properties is not owned and may be null.
    explicit SettingsComponent (SettingsFile* properties, int zoomWhenNoneStored = settingsValues::defaultZoom);
    ~SettingsComponent() override;

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override {}

    // The button handlers: OK stores every key and ends the dialog with 0,
    // Cancel ends it with 1 and stores nothing.
    void storeAndClose();
    void cancel();

    juce::Array<juce::MidiDeviceInfo> outputDevices;
    juce::Array<juce::MidiDeviceInfo> inputDevices;

    juce::Label lblMidiOut { {}, "MIDI output device / channel:" };
    juce::ComboBox cmbMidiOutDevice;
    juce::ComboBox cmbMidiOutChannel;
    juce::Label lblMidiIn { {}, "MIDI input device / channel:" };
    juce::ComboBox cmbMidiInDevice;
    juce::ComboBox cmbMidiInChannel;
    juce::Label lblMapInput { {}, "Map input to:" };
    juce::ComboBox cmbMapInput;
    juce::Label lblZoom { {}, "UI Zoom:" };
    juce::Slider sldZoom;
    juce::TextButton btnOk { "OK" };
    juce::TextButton btnCancel { "Cancel" };

    SettingsFile* properties = nullptr;
    SettingsLookAndFeel settingsLookAndFeel;

private:
    void fillBoxes();
    void showStoredSettings (int zoomWhenNoneStored);
    void endDialog (int result);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsComponent)
};
