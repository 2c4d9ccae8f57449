#pragma once

// MIDI devices for tests: a provider with lists you fill, ports that record
// what was sent, and a guard that installs the provider for one scope.

#include "midi/MidiPorts.h"

#include <map>
#include <memory>
#include <vector>

namespace testSupport
{
// What one output port was sent. Outlives the port.
struct FakeOutputRecord
{
    std::vector<juce::MidiMessage> messages;
};

class RecordingOutputPort : public MidiOutputPort
{
public:
    RecordingOutputPort (juce::String nameToUse, std::shared_ptr<FakeOutputRecord> recordToUse)
        : name (std::move (nameToUse)), record (std::move (recordToUse)) {}

    void sendMessageNow (const juce::MidiMessage& message) override { record->messages.push_back (message); }
    juce::String getName() const override { return name; }

    const juce::String name;
    const std::shared_ptr<FakeOutputRecord> record;
};

// One opened input; started and stopped by the editor.
struct FakeInputDevice
{
    juce::MidiInputCallback* callback = nullptr;
    bool running = false;
};

class FakeInputPort : public MidiInputPort
{
public:
    FakeInputPort (juce::String nameToUse, std::shared_ptr<FakeInputDevice> deviceToUse)
        : name (std::move (nameToUse)), device (std::move (deviceToUse)) {}
    ~FakeInputPort() override { device->running = false; }

    void start() override { device->running = true; }
    void stop() override { device->running = false; }
    juce::String getName() const override { return name; }

    const juce::String name;
    const std::shared_ptr<FakeInputDevice> device;
};

class FakeMidiDeviceProvider : public MidiDeviceProvider
{
public:
    void addOutput (const juce::String& name, const juce::String& identifier) { outputs.add ({ name, identifier }); }
    void addInput (const juce::String& name, const juce::String& identifier) { inputs.add ({ name, identifier }); }

    // The record of the port last opened on an identifier, or null.
    std::shared_ptr<FakeOutputRecord> lastOutput (const juce::String& identifier) const
    {
        const auto it = openedOutputs.find (identifier);
        return it == openedOutputs.end() ? nullptr : it->second;
    }

    std::shared_ptr<FakeInputDevice> lastInput (const juce::String& identifier) const
    {
        const auto it = openedInputs.find (identifier);
        return it == openedInputs.end() ? nullptr : it->second;
    }

    int opensOfOutputs() const { return outputOpens; }
    int opensOfInputs() const { return inputOpens; }

    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return outputs; }
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return inputs; }

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        ++outputOpens;
        for (const auto& info : outputs)
        {
            if (info.identifier == identifier)
            {
                auto record = std::make_shared<FakeOutputRecord>();
                openedOutputs[identifier] = record;
                return std::make_unique<RecordingOutputPort> (info.name, record);
            }
        }
        return {};
    }

    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override
    {
        ++inputOpens;
        for (const auto& info : inputs)
        {
            if (info.identifier == identifier)
            {
                auto device = std::make_shared<FakeInputDevice>();
                device->callback = &callback;
                openedInputs[identifier] = device;
                return std::make_unique<FakeInputPort> (info.name, device);
            }
        }
        return {};
    }

private:
    juce::Array<juce::MidiDeviceInfo> outputs, inputs;
    std::map<juce::String, std::shared_ptr<FakeOutputRecord>> openedOutputs;
    std::map<juce::String, std::shared_ptr<FakeInputDevice>> openedInputs;
    int outputOpens = 0, inputOpens = 0;
};

// Installs a provider for the lifetime of the guard.
class ScopedMidiDeviceProvider
{
public:
    explicit ScopedMidiDeviceProvider (MidiDeviceProvider& provider) { setMidiDeviceProvider (&provider); }
    ~ScopedMidiDeviceProvider() { setMidiDeviceProvider (nullptr); }

    ScopedMidiDeviceProvider (const ScopedMidiDeviceProvider&) = delete;
    ScopedMidiDeviceProvider& operator= (const ScopedMidiDeviceProvider&) = delete;
};
} // namespace testSupport
