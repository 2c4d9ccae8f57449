#pragma once

// The messages waiting for the editor's 100 ms tick, oldest first. It reads
// like a std::queue (push, front, pop, empty, size) and adds the road of a
// knob or toggle edit: a parameter message takes the place of the one still
// waiting at its own address, so a fast sweep leaves one message per address
// while everything else queued (kit selections, kit records, variation
// messages, other addresses' values) keeps its place.
//
// Message thread only, like everything that fills or drains it.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

namespace deviceMessages
{
class OutgoingQueue
{
public:
    bool empty() const noexcept { return messages.empty(); }
    size_t size() const noexcept { return messages.size(); }
    const juce::MidiMessage& front() const { return messages.front(); }

    // Appends; a parameter message appended here becomes the one a later
    // edit at its address replaces.
    void push (const juce::MidiMessage& message);

    void pop();

    // An edit's parameter message: overwrites the waiting parameter message
    // at the same address in its place, or is appended when none waits. One
    // that waits in front of a variation message is not replaced (the new
    // value must arrive after the variation's): the edit is appended. Any
    // other message is appended. Costs the same however long the queue is.
    void replaceAtAddress (const juce::MidiMessage& parameterMessage);

    // The machine address a parameter message writes (device channel and
    // 14-bit memory address), or nothing for any other message.
    static std::optional<std::uint32_t> parameterAddress (const juce::MidiMessage& message) noexcept;

private:
    std::deque<juce::MidiMessage> messages;

    // Each message gets the next number when it is queued; the front's is
    // frontNumber, so a number finds its message at once.
    std::uint64_t frontNumber = 0;

    // The latest waiting parameter message per address, by number.
    std::unordered_map<std::uint32_t, std::uint64_t> latestAtAddress;

    // Parameter messages numbered below this wait in front of a variation
    // message and are no longer replaced.
    std::uint64_t replaceableFrom = 0;

    std::uint64_t nextNumber() const noexcept { return frontNumber + messages.size(); }
};
} // namespace deviceMessages
