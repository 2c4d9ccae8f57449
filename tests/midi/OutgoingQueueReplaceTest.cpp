#include "midi/DeviceMessages.h"
#include "midi/OutgoingQueue.h"
#include "model/Constants.h"
#include "model/Kick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The outgoing queue without an editor: which message an edit replaces, and
// that nothing else moves.

namespace
{
using deviceMessages::OutgoingQueue;

// A kick parameter message: address from the variation and position, one
// value. Named in the order lists below by "<variation>.<position>=<value>".
juce::MidiMessage parameter (int variation, int position, int value)
{
    return *deviceMessages::makeParameterMessage (dataNodeIDs::kick, (std::uint8_t) variation, (std::uint8_t) position,
                                                  (std::uint8_t) value, 1);
}

std::string describe (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    if (message.isProgramChange())
        return "select " + std::to_string (message.getProgramChangeNumber());
    if (message.getRawDataSize() != deviceMessages::parameterMessageLength)
        return "variation";

    // Kick addresses: variation * 9 + position; the value's low 7 bits suffice here.
    const int address = bytes[5] << 7 | bytes[6];
    return std::to_string (address / 9) + "." + std::to_string (address % 9) + "=" + std::to_string (bytes[8]);
}

std::vector<std::string> contents (OutgoingQueue queue)
{
    std::vector<std::string> result;
    for (; ! queue.empty(); queue.pop())
        result.push_back (describe (queue.front()));
    return result;
}
} // namespace

TEST (OutgoingQueueReplace, AnEditReplacesOnlyItsOwnAddressAndNeverOvertakesAVariationMessage)
{
    ASSERT_EQ (sysex::findVoiceRegion (dataNodeIDs::kick)->stride, 9) << "the names below read kick addresses";
    OutgoingQueue queue;
    queue.push (juce::MidiMessage::programChange (1, 4));
    queue.replaceAtAddress (parameter (0, 1, 10));
    queue.replaceAtAddress (parameter (0, 2, 10));
    queue.replaceAtAddress (parameter (3, 1, 10));
    queue.replaceAtAddress (parameter (0, 1, 11));
    EXPECT_EQ (contents (queue), (std::vector<std::string> { "select 4", "0.1=11", "0.2=10", "3.1=10" }));

    // Behind a variation message an edit is appended: replacing the value in
    // front of it would let the variation's value win on the machine.
    instruments::Kick kick (0, false);
    deviceMessages::addDataToSysExQueue (kick, queue);
    queue.replaceAtAddress (parameter (0, 1, 12));
    queue.replaceAtAddress (parameter (0, 1, 13));
    queue.push (parameter (0, 2, 14)); // appended, and the one later edits replace
    queue.replaceAtAddress (parameter (0, 2, 15));
    EXPECT_EQ (contents (queue), (std::vector<std::string> { "select 4", "0.1=11", "0.2=10", "3.1=10", "variation",
                                                             "0.1=13", "0.2=15" }));

    // A copy is a queue of its own.
    auto copy = queue;
    copy.replaceAtAddress (parameter (0, 1, 99));
    EXPECT_EQ (contents (queue).at (5), "0.1=13");

    // Sent messages are no longer replaced; the ones still waiting are.
    for (int i = 0; i < 6; ++i)
        queue.pop();
    queue.replaceAtAddress (parameter (0, 1, 20));
    queue.replaceAtAddress (parameter (0, 2, 21));
    queue.replaceAtAddress (parameter (3, 1, 22));
    EXPECT_EQ (contents (queue), (std::vector<std::string> { "0.2=21", "0.1=20", "3.1=22" }));
}
