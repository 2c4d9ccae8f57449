/*
 * Wraps JUCE's MIDI input and output devices behind the port interfaces and supplies a provider
 * that lists and opens them. Each opened port owns its JUCE device and forwards every call to it;
 * a device that fails to open gives null instead of a port. getMidiDeviceProvider returns whatever
 * provider setMidiDeviceProvider last installed, and falls back to one lazily built JUCE provider
 * when none is installed.
 */
#include "midi/MidiPorts.h"

#include <atomic>

namespace
{
class JuceMidiOutputPort final : public MidiOutputPort
{
public:
    explicit JuceMidiOutputPort (std::unique_ptr<juce::MidiOutput> deviceToUse) : device (std::move (deviceToUse)) {}

    void sendMessageNow (const juce::MidiMessage& message) override { device->sendMessageNow (message); }
    juce::String getName() const override { return device->getName(); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};

class JuceMidiInputPort final : public MidiInputPort
{
public:
    explicit JuceMidiInputPort (std::unique_ptr<juce::MidiInput> deviceToUse) : device (std::move (deviceToUse)) {}

    // Stopping first means no callback is running once the device is gone.
    ~JuceMidiInputPort() override
    {
        device->stop();
        device.reset();
    }

    void start() override { device->start(); }
    void stop() override { device->stop(); }
    juce::String getName() const override { return device->getName(); }

private:
    std::unique_ptr<juce::MidiInput> device;
};

class JuceMidiDeviceProvider final : public MidiDeviceProvider
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return juce::MidiOutput::getAvailableDevices(); }
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return juce::MidiInput::getAvailableDevices(); }

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        if (auto device = juce::MidiOutput::openDevice (identifier))
            return std::make_unique<JuceMidiOutputPort> (std::move (device));
        return nullptr;
    }

    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override
    {
        // JUCE keeps the callback's address, so the callback must outlive the returned port.
        if (auto device = juce::MidiInput::openDevice (identifier, &callback))
            return std::make_unique<JuceMidiInputPort> (std::move (device));
        return nullptr;
    }
};

// Atomic so that installing and looking up may happen on different threads; the pointer is not
// owned, so whoever installs a provider keeps it alive while it is installed.
std::atomic<MidiDeviceProvider*> installedProvider { nullptr };
} // namespace

MidiDeviceProvider& getMidiDeviceProvider()
{
    if (auto* provider = installedProvider.load())
        return *provider;

    // Built on first use; the language makes this static's initialisation thread-safe.
    static JuceMidiDeviceProvider juceDevices;
    return juceDevices;
}

void setMidiDeviceProvider (MidiDeviceProvider* provider)
{
    // Storing nullptr makes the next lookup fall back to JUCE's devices; references handed out
    // earlier still point at the old provider.
    installedProvider = provider;
}
