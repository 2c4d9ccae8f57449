/*
 * Numbers each queued message so that its deque index is its number minus frontNumber. push
 * records the latest parameter message per address and, for any other variation-memory write,
 * raises a floor. replaceAtAddress overwrites in place only above that floor. pop forgets the
 * front's address entry when it is still the latest.
 */
#include "midi/OutgoingQueue.h"

#include "midi/DeviceMessages.h"

namespace deviceMessages
{
namespace
{
// F0 31 3E 56 channel, then the 14-bit address, then one 14-bit value, F7.
bool writesVariationMemory (const juce::MidiMessage& message) noexcept
{
    const auto* bytes = message.getRawData();
    return message.getRawDataSize() > 4 && bytes[0] == 0xF0 && bytes[1] == 0x31
           && bytes[2] == instrumentDataCommand && bytes[3] == 0x56;
}
} // namespace

std::optional<std::uint32_t> OutgoingQueue::parameterAddress (const juce::MidiMessage& message) noexcept
{
    if (message.getRawDataSize() != parameterMessageLength || ! writesVariationMemory (message))
        return std::nullopt;

    const auto* bytes = message.getRawData();
    // Channel nibble above two 7-bit address bytes: channel 2 with bytes 0x01 0x05 gives 32768 +
    // 128 + 5 = 32901.
    return (std::uint32_t) ((bytes[4] & 0x0F) << 14 | (bytes[5] & 0x7F) << 7 | (bytes[6] & 0x7F));
}

void OutgoingQueue::push (const juce::MidiMessage& message)
{
    const auto number = nextNumber();

    if (const auto address = parameterAddress (message))
        latestAtAddress[*address] = number;
    else if (writesVariationMemory (message))
        replaceableFrom = number + 1;

    messages.push_back (message);
}

void OutgoingQueue::pop()
{
    if (messages.empty())
        return;

    if (const auto address = parameterAddress (messages.front()))
        if (const auto latest = latestAtAddress.find (*address); latest != latestAtAddress.end() && latest->second == frontNumber)
            latestAtAddress.erase (latest);

    messages.pop_front();
    ++frontNumber;
}

void OutgoingQueue::replaceAtAddress (const juce::MidiMessage& parameterMessage)
{
    if (const auto address = parameterAddress (parameterMessage))
    {
        const auto latest = latestAtAddress.find (*address);
        if (latest != latestAtAddress.end() && latest->second >= replaceableFrom && latest->second >= frontNumber)
        {
            messages[(size_t) (latest->second - frontNumber)] = parameterMessage;
            return;
        }
    }

    push (parameterMessage);
}
} // namespace deviceMessages
