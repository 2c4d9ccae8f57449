#include "midi/MidiInputRouter.h"


namespace midiInput
{
int routingChannel (const Settings& settings, int messageChannel) noexcept
{
    switch (settings.routing)
    {
        case 0:  return settings.deviceChannel;
        case 1:  return messageChannel;
        default: return settings.routing - 1;
    }
}

int noteButtonFor (int deviceNote) noexcept
{
    switch (deviceNote)
    {
        case 36: case 37: case 39: case 40: case 41:
        case 42: case 43: case 44: case 46:
            return deviceNote;
        case 49: case 50:
            return 49; // both crash notes light the crash
        case 52: case 53:
            return 52; // both ride notes light the ride
        default:
            return -1;
    }
}

int relativeStep (int controllerValue) noexcept
{
    return controllerValue <= 62 ? controllerValue : controllerValue - 128;
}

bool toggleIsOn (int controllerValue) noexcept
{
    return controllerValue < 63;
}

int absolutePosition (double minimum, double maximum, int controllerValue) noexcept
{
    return juce::roundToInt ((maximum - minimum) / 127.0 * controllerValue);
}

bool gathersRelativeSteps (double minimum, double maximum, double interval) noexcept
{
    return interval > 1.0 || maximum - minimum < 255.0;
}
} // namespace midiInput

namespace
{
int byteAt (const juce::MidiMessage& message, int index) noexcept
{
    return index < message.getRawDataSize() ? message.getRawData()[index] : 0;
}
} // namespace

MidiInputRouter::Result MidiInputRouter::handle (const juce::MidiMessage& message,
                                                 juce::MidiMessage& lastMessage,
                                                 const midiInput::Settings& settings,
                                                 bool userKitCurrent,
                                                 const MidiLearnTarget* target,
                                                 MidiControl& map)
{
    Result result;
    const int status = byteAt (message, 0);
    const int d1 = byteAt (message, 1);
    const int d2 = byteAt (message, 2);
    const bool isChannelMessage = status >= 0x80 && status < 0xF0;
    const bool isController = isChannelMessage && (status & 0xF0) == 0xB0;
    const bool isNote = isChannelMessage && (status & 0xE0) == 0x80;
    const bool isSoundingNoteOn = isChannelMessage && (status & 0xF0) == 0x90 && d2 != 0;

    // Learning comes before the filter: a controller learns on any channel.
    // With a factory kit shown, controllers are neither learned nor applied.
    const bool applyController = isController && userKitCurrent;

    if (applyController && target != nullptr && ! target->isNoteButton
        && target->voiceKey.isValid() && target->propertyKey.isValid()
        && map.learnControllerInMemory (target->voiceKey, target->propertyKey, d1))
        result.learned = Learned::controller;

    if (isSoundingNoteOn && target != nullptr && target->isNoteButton && target->deviceNote >= 0
        && map.learnNoteInMemory (d1, target->deviceNote))
        result.learned = Learned::note;

    if (status == 0xF0)
        return result; // a dump from the machine is no concern of the input path

    const int channel = isChannelMessage ? (status & 0x0F) + 1 : 0;
    if (settings.channelFilter != 0 && channel != settings.channelFilter)
        return result;

    lastMessage = message;
    const int outChannel = midiInput::routingChannel (settings, channel);

    // Most messages keep their channel (routed to their own or the device's).
    if (isChannelMessage && outChannel != channel)
        lastMessage.setChannel (outChannel);

    if (applyController)
    {
        pending.controller = lastMessage;
        result.handOver = true;
    }

    if (outChannel != settings.deviceChannel)
    {
        result.send = &lastMessage;
        return result;
    }

    // Routed to the machine's own channel: only notes go on, as the device
    // notes the note map makes of them, and only as note-ons.
    if (isNote)
    {
        const int deviceNote = map.translateNote (d1) & 0x7F;
        lastMessage.setNoteNumber (deviceNote);

        if (const int button = midiInput::noteButtonFor (deviceNote); button >= 0)
            pending.lights[(size_t) button] = isSoundingNoteOn ? 1 : 0;

        pending.noteArrived = true;
        result.handOver = true;

        if (isSoundingNoteOn)
        {
            noteOnToSend = juce::MidiMessage::noteOn (settings.deviceChannel, deviceNote,
                                                      (juce::uint8) juce::jmin (d2, 127));
            result.send = &noteOnToSend;
        }
    }

    return result;
}

MidiInputRouter::HandOver MidiInputRouter::takeHandOver()
{
    HandOver taken = std::move (pending);
    pending = HandOver();
    return taken;
}
