#pragma once

// The MIDI devices as the editor sees them: an output to send through, an
// input that calls back on its own thread, and a provider that lists and
// opens them. The program uses JUCE's devices; tests install a provider of
// their own, since a machine may have no MIDI system at all.

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual void sendMessageNow (const juce::MidiMessage&) = 0;
    virtual juce::String getName() const = 0;
};

class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;   // once it returns, no callback is running
    virtual void start() = 0;
    virtual void stop() = 0;              // a callback may still be running when it returns
    virtual juce::String getName() const = 0;
};

class MidiDeviceProvider
{
public:
    virtual ~MidiDeviceProvider() = default;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableInputs() = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;  // null: absent
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier,
                                                      juce::MidiInputCallback& callback) = 0; // null: absent
};

MidiDeviceProvider& getMidiDeviceProvider();          // JUCE's devices unless one was installed
void setMidiDeviceProvider (MidiDeviceProvider*);     // nullptr restores JUCE's devices
