/*
 * Pins the single SysEx message that addDataToSysExQueue queues for a variation object. It is
 * checked for every voice in voiceTable and for three stored output channels, and it must go
 * behind anything already queued. The expected bytes are the framing, the channel byte, the
 * address split into a high and a low 7-bit byte, the voice's default value block, and F7. A
 * second test shows that the message carries values edited after a save.
 */
#include "../model/VoiceTable.h"
#include "midi/DeviceMessages.h"

#include <gtest/gtest.h>

namespace
{
// Sets the global output channel for one scope and restores the old value on destruction, so the
// tests that follow see the channel they expect.
struct ChannelGuard
{
    explicit ChannelGuard (std::uint8_t channel) : previous (config::midiOutChannel.load()) { config::midiOutChannel = channel; }
    ~ChannelGuard() { config::midiOutChannel = previous; }
    std::uint8_t previous;
};

std::vector<std::uint8_t> bytesOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
}
} // namespace

TEST (VariationMessage, EveryVoiceQueuesItsAddressAndValueBlockOnTheDeviceChannel)
{
    // Stored channel -> the channel byte the machine must see.
    const std::pair<std::uint8_t, std::uint8_t> channels[] { { 0, 0x00 }, { 10, 0x09 }, { 17, 0x0F } };
    // At a variation this high, a stride like the kick's 9 puts the address above 127, so both
    // 7-bit address bytes are tested.
    constexpr std::uint8_t variation = 200;

    for (const auto& [stored, channelByte] : channels)
    {
        ChannelGuard guard (stored);
        for (const auto& voice : voiceTable::all())
        {
            SCOPED_TRACE (voice.itemName.toString() + " on stored channel " + juce::String (stored));
            auto object = instruments::makeVariation (voice.itemName, variation, false);
            ASSERT_NE (object, nullptr);

            deviceMessages::OutgoingQueue queue;
            // A message queued first must still be at the front afterwards, so the variation
            // message is appended and not put ahead of it.
            queue.push (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1)); // already queued: must stay in front
            deviceMessages::addDataToSysExQueue (*object, queue);
            ASSERT_EQ (queue.size(), 2u);
            queue.pop();

            const auto* region = sysex::findVoiceRegion (voice.itemName);
            ASSERT_NE (region, nullptr);
            const auto address = sysex::instrumentAddress (*region, variation, 0);

            // The channel byte comes from the pairs above: stored 0 stays 0x00, stored 10 is sent
            // as 0x09, and stored 17 is capped at 0x0F.
            std::vector<std::uint8_t> expected { 0xF0, 0x31, 0x3E, 0x56, channelByte,
                                                 (std::uint8_t) (address >> 7), (std::uint8_t) (address & 0x7F) };
            expected.insert (expected.end(), voice.defaultBlock.begin(), voice.defaultBlock.end());
            expected.push_back (0xF7);

            EXPECT_EQ (bytesOf (queue.front()), expected);
            // There are 8 framing bytes (F0, three header bytes, the channel, two address bytes,
            // F7), so a voice's default block holds two bytes per stride step.
            EXPECT_EQ (expected.size(), 8u + 2u * voice.stride);
        }
    }
}

TEST (VariationMessage, CarriesEditedValuesNotStoredOnes)
{
    instruments::Kick kick (0, false);
    kick.save (nullptr);
    // The tune is edited after the save, so a message built from the stored values would differ
    // here.
    kick.setTune (1);

    deviceMessages::OutgoingQueue queue;
    deviceMessages::addDataToSysExQueue (kick, queue);
    ASSERT_EQ (queue.size(), 1u);
    const auto bytes = bytesOf (queue.front());
    ASSERT_GE (bytes.size(), 9u);
    // The first value pair after the address, high 7 bits then low, has to be the edited 1.
    EXPECT_EQ (bytes[7], 0x00);
    EXPECT_EQ (bytes[8], 0x01);
}
