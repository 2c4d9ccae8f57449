#pragma once

// What happens to a message from the MIDI input, without a window: MIDI
// learn into the map, the input channel filter, the routing onto an output
// channel with the note map, what goes on to the machine at once, and what
// is handed to the message thread (the latest controller to apply, the note
// buttons to light). The editor calls handle() from the MIDI input thread and
// takeHandOver() from the message thread, holding its MIDI lock around each
// call, as it does around every use of the map.

#include "midi/DeviceMessages.h"
#include "midi/MidiControl.h"
#include "model/Constants.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <optional>

namespace midiInput
{
// The three MIDI settings as the input path uses them, each brought into range
// once: the device channel 1 to 16; the channel filter 0 (all) or 1 to 16,
// anything else passing nothing; the routing 0 (device channel), 1 (the
// message's own channel) or 2 to 17 (channel n - 1), anything else acting as 0.
struct Settings
{
    static constexpr int dropEverything = -1;

    int deviceChannel = 1;
    int channelFilter = 0;
    int routing = 0;

    static Settings fromStored (int storedOutChannel, int storedInChannel, int storedInMap) noexcept
    {
        Settings settings;
        settings.deviceChannel = deviceMessages::clampDeviceChannel (storedOutChannel);
        // A filter that names no channel passes nothing, rather than being
        // compared against a made-up channel.
        settings.channelFilter = (storedInChannel >= 0 && storedInChannel <= 16) ? storedInChannel : dropEverything;
        settings.routing = (storedInMap >= 0 && storedInMap <= 17) ? storedInMap : 0;
        return settings;
    }

    // The config:: bytes, read once each.
    static Settings fromConfig() noexcept
    {
        return fromStored (config::midiOutChannel.load (std::memory_order_relaxed),
                           config::midiInChannel.load (std::memory_order_relaxed),
                           config::midiInMap.load (std::memory_order_relaxed));
    }
};

// The output channel a message of the given channel goes to (0 for a system
// message routed to its own channel).
int routingChannel (const Settings&, int messageChannel) noexcept;

// The device note of the note button that a device note lights, or -1.
int noteButtonFor (int deviceNote) noexcept;

// Controller values as the mapped controls take them.
int relativeStep (int controllerValue) noexcept;     // 0..62 -> +v, 63..127 -> v - 128
bool toggleIsOn (int controllerValue) noexcept;       // on for 0..62
int absolutePosition (double minimum, double maximum, int controllerValue) noexcept;
// Knobs with coarse steps or fewer than 255 values gather relative steps.
bool gathersRelativeSteps (double minimum, double maximum, double interval) noexcept;
} // namespace midiInput

// The control chosen for MIDI learn, by what the input thread may know of it:
// keys fixed once the editor is built.
struct MidiLearnTarget
{
    bool isNoteButton = false;
    int deviceNote = -1;              // note buttons
    juce::Identifier voiceKey;        // other controls
    juce::Identifier propertyKey;
};

class MidiInputRouter
{
public:
    // What learning changed in the map, in memory only: the map file is the
    // caller's to write, away from the input thread.
    enum class Learned
    {
        nothing,
        controller, // the map changed: the target's strip shows its controllers anew
        note        // the note map changed: every note button shows its note anew
    };

    struct Result
    {
        Learned learned = Learned::nothing;
        // Goes to the machine at once; points into the router or at the
        // stored message, valid until the next call.
        const juce::MidiMessage* send = nullptr;
        bool handOver = false; // the message thread has something to do
    };

    // One incoming message (input thread). `lastMessage` receives the message
    // that passed the filter, re-channelled and with its note translated when
    // it is a note routed to the device channel. `userKitCurrent`: a kit is
    // current and it is no factory kit. `target`: null unless learn mode is on
    // and a target is chosen.
    Result handle (const juce::MidiMessage& message,
                   juce::MidiMessage& lastMessage,
                   const midiInput::Settings& settings,
                   bool userKitCurrent,
                   const MidiLearnTarget* target,
                   MidiControl& map);

    // What the message thread applies. Controllers collapse to the latest;
    // each note button keeps the latest of its notes.
    struct HandOver
    {
        static constexpr std::int8_t untouched = -1;

        std::optional<juce::MidiMessage> controller;
        std::array<std::int8_t, 128> lights; // by the button's device note: untouched, 0 dark, 1 lit
        bool noteArrived = false;

        HandOver() { lights.fill (untouched); }
    };

    // Takes and clears what was handed over (message thread).
    HandOver takeHandOver();

private:
    HandOver pending;
    juce::MidiMessage noteOnToSend;
};
