#pragma once

// MIDI devices for tests: a provider with lists you fill, ports that record
// what was sent and whether they run, and a guard that installs the provider
// for one scope.

#include "midi/MidiPorts.h"

#include <memory>
#include <vector>

class RecordingOutputPort : public MidiOutputPort
{
public:
    explicit RecordingOutputPort (juce::String nameToUse = "Recording output") : name (std::move (nameToUse)) {}

    void sendMessageNow (const juce::MidiMessage& message) override { sent.push_back (message); }
    juce::String getName() const override { return name; }

    juce::String name;
    std::vector<juce::MidiMessage> sent;
};

class FakeInputPort : public MidiInputPort
{
public:
    FakeInputPort (juce::String nameToUse, juce::MidiInputCallback& callbackToUse)
        : name (std::move (nameToUse)), callback (callbackToUse) {}

    void start() override { running = true; }
    void stop() override { running = false; }
    juce::String getName() const override { return name; }

    juce::String name;
    juce::MidiInputCallback& callback;
    bool running = false;
};

class FakeMidiDevices : public MidiDeviceProvider
{
public:
    void addOutput (const juce::String& name, const juce::String& identifier) { outputs.add ({ name, identifier }); }
    void addInput (const juce::String& name, const juce::String& identifier) { inputs.add ({ name, identifier }); }

    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return outputs; }
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return inputs; }

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        openedOutputs.add (identifier);
        for (const auto& info : outputs)
            if (info.identifier == identifier)
                return std::make_unique<RecordingOutputPort> (info.name);
        return {};
    }

    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override
    {
        openedInputs.add (identifier);
        for (const auto& info : inputs)
            if (info.identifier == identifier)
                return std::make_unique<FakeInputPort> (info.name, callback);
        return {};
    }

    juce::Array<juce::MidiDeviceInfo> outputs, inputs;
    juce::StringArray openedOutputs, openedInputs;  // identifiers asked for, in order
};

// Installs a provider for the lifetime of the guard.
class ScopedMidiDevices
{
public:
    explicit ScopedMidiDevices (MidiDeviceProvider& provider) { setMidiDeviceProvider (&provider); }
    ~ScopedMidiDevices() { setMidiDeviceProvider (nullptr); }

    ScopedMidiDevices (const ScopedMidiDevices&) = delete;
    ScopedMidiDevices& operator= (const ScopedMidiDevices&) = delete;
};
