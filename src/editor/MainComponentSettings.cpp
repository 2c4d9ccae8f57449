#include "editor/MainComponent.h"

#include "editor/MidiStatusLine.h"
#include "editor/SettingsValues.h"

#include <utility>

// The settings file and the MIDI devices.

namespace
{
bool offers (const juce::Array<juce::MidiDeviceInfo>& devices, const juce::String& identifier)
{
    for (const auto& device : devices)
        if (device.identifier == identifier)
            return true;
    return false;
}
} // namespace

void MainComponent::tellFailedSettingsSaves()
{
    settingsFile.onSaveFailure = [this] (const juce::String& message) {
        ui->inform (juce::MessageBoxIconType::WarningIcon, "Error", message);
    };
}

void MainComponent::saveSettingsAtTheEnd()
{
    // Saved while the user can still be told; the file's own final save
    // would come after the interface is gone.
    settingsFile.saveIfNeeded();
    settingsFile.onSaveFailure = nullptr;
}

void MainComponent::loadSettings()
{
    // What was found at start-up, or that the settings cannot be saved, is told once.
    if (const auto notice = settingsFile.takeNotice(); notice.isNotEmpty())
        ui->inform (juce::MessageBoxIconType::WarningIcon, "Error", notice);

    const auto outputId = settingsFile.getValue (ConfigPropertyNames::midiOutDeviceId);
    const auto outputName = settingsFile.getValue (ConfigPropertyNames::midiOutDeviceName);

    const auto bytes = settingsValues::readMidiBytes (settingsFile);
    config::midiOutChannel = bytes.outChannel;
    config::midiInChannel = bytes.inChannel;
    config::midiInMap = bytes.inMap;

    // The stored output decides, not whether a file exists: a file may well
    // hold other settings and no device yet.
    if (outputId.isEmpty())
    {
        midiStatusLabel.setText (midiStatusLine::notConfigured, juce::dontSendNotification);
        return;
    }

    // The input goes first, without midiLock: its callback takes that lock,
    // and once the port is destroyed no callback runs any more.
    if (midiInput != nullptr)
    {
        midiInput->stop();
        midiInput.reset();
    }

    auto& devices = getMidiDeviceProvider();

    juce::String outputPart;
    if (offers (devices.getAvailableOutputs(), outputId))
    {
        auto opened = devices.openOutput (outputId);
        outputPart = opened != nullptr ? midiStatusLine::openedOutput (outputName, bytes.outChannel)
                                       : midiStatusLine::noOutput();

        std::unique_ptr<MidiOutputPort> previous;
        {
            const juce::ScopedLock sl (midiLock);
            previous = std::exchange (midiOutput, std::move (opened));
        }
        previous.reset(); // closed outside the lock, so no sender waits on it
    }
    else
    {
        ui->inform (juce::MessageBoxIconType::WarningIcon, "Error", "MIDI OUT device not found: " + outputName);

        // The output opened before stays in use; the line names what is open.
        outputPart = midiOutput != nullptr ? midiStatusLine::openedOutput (midiOutput->getName(), bytes.outChannel)
                                           : midiStatusLine::noOutput();
    }

    const auto inputId = settingsFile.getValue (ConfigPropertyNames::midiInDeviceId);
    const auto inputName = settingsFile.getValue (ConfigPropertyNames::midiInDeviceName);

    if (offers (devices.getAvailableInputs(), inputId))
    {
        auto opened = devices.openInput (inputId, *this);
        const auto inputPart = opened != nullptr ? midiStatusLine::openedInput (inputName, bytes.inChannel)
                                                 : midiStatusLine::noInput();
        midiStatusLabel.setText (midiStatusLine::join (outputPart, inputPart), juce::dontSendNotification);

        midiInput = std::move (opened);
        if (midiInput != nullptr)
            midiInput->start();
    }
    else if (inputId == "none")
    {
        midiStatusLabel.setText (midiStatusLine::join (outputPart, midiStatusLine::noInput()), juce::dontSendNotification);
    }
    else
    {
        ui->inform (juce::MessageBoxIconType::WarningIcon, "Error", "MIDI IN device not found: " + inputName);
        midiStatusLabel.setText (outputPart, juce::dontSendNotification);
    }
}
