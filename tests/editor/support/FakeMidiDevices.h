#pragma once

// MIDI devices for tests: a provider that offers outputs and inputs by name
// and identifier, output ports that record what was sent (and notice sends
// that overlap), and input ports whose callbacks a test drives from a thread
// of its own. Every open, start, stop and destruction is logged in order.
//
//     testSupport::FakeMidiDeviceProvider devices;
//     testSupport::ScopedMidiDeviceProvider installed (devices);
//     devices.addOutput ("Drum Out", "out-1");
//     devices.addInput ("Keys", "in-1");
//     ... editor.loadSettings();
//     devices.lastOutput ("out-1")->messages();
//     devices.lastInput ("in-1")->deliver (juce::MidiMessage::controllerEvent (1, 7, 64));

#include "midi/MidiPorts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace testSupport
{
// Events of all fake devices in order: "open output <id>", "destroy output <id>",
// "open input <id>", "start input <id>", "stop input <id>", "destroy input <id>".
// A failed open is logged as "open output <id> failed".
class FakeDeviceLog
{
public:
    // Called on the thread of each event, before it is logged; a test can
    // look at the editor's state at that moment (e.g. whether a lock is held).
    std::function<void (const juce::String& event)> onEvent;

    void add (const juce::String& event)
    {
        if (onEvent != nullptr)
            onEvent (event);

        const std::lock_guard<std::mutex> lock (mutex);
        entries.add (event);
    }

    juce::StringArray lines() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return entries;
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        entries.clear();
    }

private:
    mutable std::mutex mutex;
    juce::StringArray entries;
};

//==============================================================================
// What one output port was sent. Outlives the port.
class FakeOutputRecord
{
public:
    explicit FakeOutputRecord (juce::String id = "fake-out") : identifier (std::move (id)) {}

    const juce::String identifier;

    std::atomic<bool> destroyed { false };
    std::atomic<int> sendsInProgress { 0 };
    std::atomic<int> mostSendsAtOnce { 0 };
    // Each send lasts at least this long, which widens the window for overlaps.
    std::atomic<int> sendDurationMicroseconds { 0 };

    std::vector<juce::MidiMessage> messages() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return sent;
    }

    size_t count() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return sent.size();
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        sent.clear();
    }

    void record (const juce::MidiMessage& message)
    {
        const auto now = ++sendsInProgress;
        for (auto most = mostSendsAtOnce.load(); now > most && ! mostSendsAtOnce.compare_exchange_weak (most, now);)
        {
        }

        if (const auto micros = sendDurationMicroseconds.load(); micros > 0)
            std::this_thread::sleep_for (std::chrono::microseconds (micros));

        {
            const std::lock_guard<std::mutex> lock (mutex);
            sent.push_back (message);
        }
        --sendsInProgress;
    }

private:
    mutable std::mutex mutex;
    std::vector<juce::MidiMessage> sent;
};

// An output that records what it is sent. Can also be put straight into
// the editor's midiOutput.
class RecordingOutputPort final : public MidiOutputPort
{
public:
    explicit RecordingOutputPort (juce::String portName = "Recording Output",
                                  std::shared_ptr<FakeOutputRecord> recordToUse = std::make_shared<FakeOutputRecord>(),
                                  std::shared_ptr<FakeDeviceLog> logToUse = nullptr)
        : name (std::move (portName)), record (std::move (recordToUse)), log (std::move (logToUse))
    {
    }

    ~RecordingOutputPort() override
    {
        record->destroyed = true;
        if (log != nullptr)
            log->add ("destroy output " + record->identifier);
    }

    void sendMessageNow (const juce::MidiMessage& message) override { record->record (message); }
    juce::String getName() const override { return name; }

    const juce::String name;
    const std::shared_ptr<FakeOutputRecord> record;

private:
    std::shared_ptr<FakeDeviceLog> log;
};

//==============================================================================
// One opened input: deliver() hands a message to the callback, from any
// thread, while the port is started. Like a real input, stop() returns even
// while a callback is running; destroying the port waits for it.
class FakeInputDevice
{
public:
    explicit FakeInputDevice (juce::String id, juce::MidiInputCallback& callbackToUse)
        : identifier (std::move (id)), callback (&callbackToUse)
    {
    }

    const juce::String identifier;

    // True when the callback ran with the message.
    bool deliver (const juce::MidiMessage& message)
    {
        juce::MidiInputCallback* target = nullptr;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            if (! started || callback == nullptr)
            {
                ++refused;
                return false;
            }
            target = callback;
            ++running;
        }

        target->handleIncomingMidiMessage (nullptr, message);
        ++delivered;

        {
            const std::lock_guard<std::mutex> lock (mutex);
            --running;
        }
        idle.notify_all();
        return true;
    }

    bool isStarted() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return started;
    }

    bool isClosed() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return callback == nullptr;
    }

    std::atomic<int> delivered { 0 };
    std::atomic<int> refused { 0 };

    // The port's side.
    void setStarted (bool on)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        started = on && callback != nullptr;
    }

    void closeAndWait()
    {
        std::unique_lock<std::mutex> lock (mutex);
        started = false;
        callback = nullptr;
        idle.wait (lock, [this] { return running == 0; });
    }

private:
    mutable std::mutex mutex;
    std::condition_variable idle;
    juce::MidiInputCallback* callback;
    bool started = false;
    int running = 0;
};

class FakeInputPort final : public MidiInputPort
{
public:
    FakeInputPort (juce::String portName, std::shared_ptr<FakeInputDevice> deviceToUse,
                   std::shared_ptr<FakeDeviceLog> logToUse = nullptr)
        : name (std::move (portName)), device (std::move (deviceToUse)), log (std::move (logToUse))
    {
    }

    ~FakeInputPort() override
    {
        device->closeAndWait();
        logEvent ("destroy input ");
    }

    void start() override
    {
        logEvent ("start input ");
        device->setStarted (true);
    }

    void stop() override
    {
        device->setStarted (false);
        logEvent ("stop input ");
    }

    juce::String getName() const override { return name; }

    const juce::String name;
    const std::shared_ptr<FakeInputDevice> device;

private:
    void logEvent (const juce::String& what)
    {
        if (log != nullptr)
            log->add (what + device->identifier);
    }

    std::shared_ptr<FakeDeviceLog> log;
};

//==============================================================================
class FakeMidiDeviceProvider final : public MidiDeviceProvider
{
public:
    // A device offered under a name and an identifier; one that does not open
    // is listed but its open gives nothing.
    void addOutput (const juce::String& name, const juce::String& identifier, bool opens = true)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        outputs.push_back ({ { name, identifier }, opens });
    }

    void addInput (const juce::String& name, const juce::String& identifier, bool opens = true)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        inputs.push_back ({ { name, identifier }, opens });
    }

    // Unplugging: the device is no longer listed (ports already open stay).
    void removeOutput (const juce::String& identifier) { removeFrom (outputs, identifier); }
    void removeInput (const juce::String& identifier) { removeFrom (inputs, identifier); }

    // The record of the port last opened on an identifier, or null.
    std::shared_ptr<FakeOutputRecord> lastOutput (const juce::String& identifier) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto it = openedOutputs.find (identifier);
        return it == openedOutputs.end() ? nullptr : it->second;
    }

    std::shared_ptr<FakeInputDevice> lastInput (const juce::String& identifier) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto it = openedInputs.find (identifier);
        return it == openedInputs.end() ? nullptr : it->second;
    }

    int opensOfOutputs() const { return outputOpens; }
    int opensOfInputs() const { return inputOpens; }

    const std::shared_ptr<FakeDeviceLog> log = std::make_shared<FakeDeviceLog>();

    //==============================================================================
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return listed (outputs); }
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return listed (inputs); }

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        ++outputOpens;
        const auto offered = find (outputs, identifier);
        if (! offered.has_value() || ! offered->opens)
        {
            log->add ("open output " + identifier + " failed");
            return nullptr;
        }

        log->add ("open output " + identifier);
        auto record = std::make_shared<FakeOutputRecord> (identifier);
        {
            const std::lock_guard<std::mutex> lock (mutex);
            openedOutputs[identifier] = record;
        }
        return std::make_unique<RecordingOutputPort> (offered->info.name, record, log);
    }

    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override
    {
        ++inputOpens;
        const auto offered = find (inputs, identifier);
        if (! offered.has_value() || ! offered->opens)
        {
            log->add ("open input " + identifier + " failed");
            return nullptr;
        }

        log->add ("open input " + identifier);
        auto device = std::make_shared<FakeInputDevice> (identifier, callback);
        {
            const std::lock_guard<std::mutex> lock (mutex);
            openedInputs[identifier] = device;
        }
        return std::make_unique<FakeInputPort> (offered->info.name, device, log);
    }

private:
    struct Offered
    {
        juce::MidiDeviceInfo info;
        bool opens = true;
    };

    juce::Array<juce::MidiDeviceInfo> listed (const std::vector<Offered>& devices) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        juce::Array<juce::MidiDeviceInfo> result;
        for (const auto& d : devices)
            result.add (d.info);
        return result;
    }

    std::optional<Offered> find (const std::vector<Offered>& devices, const juce::String& identifier) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (const auto& d : devices)
            if (d.info.identifier == identifier)
                return d;
        return std::nullopt;
    }

    void removeFrom (std::vector<Offered>& devices, const juce::String& identifier)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        devices.erase (std::remove_if (devices.begin(), devices.end(),
                                       [&] (const Offered& d) { return d.info.identifier == identifier; }),
                       devices.end());
    }

    mutable std::mutex mutex;
    std::vector<Offered> outputs, inputs;
    std::map<juce::String, std::shared_ptr<FakeOutputRecord>> openedOutputs;
    std::map<juce::String, std::shared_ptr<FakeInputDevice>> openedInputs;
    std::atomic<int> outputOpens { 0 }, inputOpens { 0 };
};

// Installs a provider for one scope; JUCE's devices come back afterwards.
class ScopedMidiDeviceProvider
{
public:
    explicit ScopedMidiDeviceProvider (MidiDeviceProvider& provider) { setMidiDeviceProvider (&provider); }
    ~ScopedMidiDeviceProvider() { setMidiDeviceProvider (nullptr); }

    ScopedMidiDeviceProvider (const ScopedMidiDeviceProvider&) = delete;
    ScopedMidiDeviceProvider& operator= (const ScopedMidiDeviceProvider&) = delete;
};
} // namespace testSupport
