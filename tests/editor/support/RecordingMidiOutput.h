#pragma once

// A MIDI output port that keeps what is sent to it.

#include "midi/MidiPorts.h"

#include <vector>

namespace testSupport
{
class RecordingMidiOutput : public MidiOutputPort
{
public:
    explicit RecordingMidiOutput (std::vector<juce::MidiMessage>& sinkToUse) : sink (sinkToUse) {}

    void sendMessageNow (const juce::MidiMessage& message) override { sink.push_back (message); }
    juce::String getName() const override { return "Recording"; }

private:
    std::vector<juce::MidiMessage>& sink;
};

// The bytes of a message, for comparing with expected bytes.
inline std::vector<int> bytesOf (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    return std::vector<int> (data, data + message.getRawDataSize());
}
} // namespace testSupport
