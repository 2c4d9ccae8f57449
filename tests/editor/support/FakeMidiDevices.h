#pragma once

// MIDI devices for editor tests: an output port that records what it is sent
// and counts calls that overlap (two threads inside sendMessageNow at once).

#include "midi/MidiPorts.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace testSupport
{
class RecordingOutputPort : public MidiOutputPort
{
public:
    // With a dwell, each call stays inside the port a little, so that calls
    // which are not serialised really meet.
    explicit RecordingOutputPort (int dwellSpins = 0) : dwell (dwellSpins) {}

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        if (inside.fetch_add (1) > 0)
            ++overlaps;

        for (int i = 0; i < dwell; ++i)
            std::this_thread::yield();

        {
            const std::lock_guard<std::mutex> lock (recordLock);
            sent.push_back (message);
        }
        inside.fetch_sub (1);
    }

    juce::String getName() const override { return "Recording output"; }

    std::vector<juce::MidiMessage> messages() const
    {
        const std::lock_guard<std::mutex> lock (recordLock);
        return sent;
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock (recordLock);
        sent.clear();
    }

    std::atomic<int> overlaps { 0 };

private:
    const int dwell;
    std::atomic<int> inside { 0 };
    mutable std::mutex recordLock;
    std::vector<juce::MidiMessage> sent;
};

// The bytes of a message, for exact comparisons.
inline std::vector<int> bytesOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
}
} // namespace testSupport
