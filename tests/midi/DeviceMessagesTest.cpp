/*
 * Checks the byte-exact output of the deviceMessages builders (parameter, variation and kit-record
 * system-exclusive messages, bank-select plus program-change pairs, note-ons) and the sysex::flags
 * packers that make parameter bytes. Each builder either takes a channel or reads
 * config::midiOutChannel, clamped to 1–16, so StoredChannel sets that shared value for one scope
 * and puts the old one back. Builders that can refuse return an optional, and every refusal tested
 * here is an empty one. bytesOf, concat and repeated turn messages and expected pieces into plain
 * byte vectors, so a failing EXPECT_EQ prints both whole messages.
 */
#include "midi/DeviceMessages.h"
#include "model/ParameterFlags.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Copies every raw byte, the status byte and for system-exclusive messages the F0 and F7 frame
// bytes too, so each comparison covers the whole message.
Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

// Joins the parts in the order given; an empty part adds nothing.
Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

// Zero or fewer times gives an empty vector, since the loop never runs.
Bytes repeated (const Bytes& part, int times)
{
    Bytes all;
    for (int i = 0; i < times; ++i)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

// Sets the stored device channel for one test and puts the old one back.
class StoredChannel
{
public:
    // The value in config::midiOutChannel is shared by every test in the process, so the old value
    // is saved before the new one is set, and the destructor restores it even when an ASSERT
    // leaves the scope early.
    explicit StoredChannel (std::uint8_t channel) : previous (config::midiOutChannel.load()) { config::midiOutChannel = channel; }
    ~StoredChannel() { config::midiOutChannel = previous; }

private:
    // Holds the channel that was stored before this object set its own.
    std::uint8_t previous;
};

// Every slot gets the same byte, so a kit record's slot part is ten copies of one two-byte pair,
// which repeated builds on the expected side.
std::array<std::uint8_t, kits::numSlots> filled (int n)
{
    std::array<std::uint8_t, kits::numSlots> a {};
    a.fill ((std::uint8_t) n);
    return a;
}

// Every byte between the frame bytes must be a MIDI data byte.
void expectOnlyDataBytesInside (const juce::MidiMessage& m)
{
    const auto bytes = bytesOf (m);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_GE (bytes.size(), 2u);
    EXPECT_EQ (bytes.front(), 0xF0);
    EXPECT_EQ (bytes.back(), 0xF7);
    // Starts after F0 and stops before F7, so only the bytes between the frame are checked for
    // being no higher than 0x7F.
    for (size_t i = 1; i + 1 < bytes.size(); ++i)
        EXPECT_LE (bytes[i], 0x7F) << "byte " << i;
}
} // namespace

//==============================================================================
TEST (DeviceChannel, StoredChannelsOutsideTheRangeUseTheNearestEnd)
{
    struct Case { int stored, used; };
    // Values below 1 become 1 and values above 16 become 16; values from 1 to 16 pass through
    // unchanged.
    const Case cases[] { { -5, 1 }, { 0, 1 }, { 1, 1 }, { 10, 10 }, { 16, 16 }, { 17, 16 }, { 255, 16 } };
    for (const auto& c : cases)
        EXPECT_EQ (deviceMessages::clampDeviceChannel (c.stored), c.used) << c.stored;

    // The stored value is a byte, so only 0 to 255 can reach deviceChannel through it, and the
    // expected value is the same clamp jlimit gives.
    for (int stored : { 0, 1, 10, 16, 17, 255 })
    {
        StoredChannel channel ((std::uint8_t) stored);
        EXPECT_EQ (deviceMessages::deviceChannel(), juce::jlimit (1, 16, stored));
    }
}

//==============================================================================
TEST (ParameterFlags, ValuesOfTheMachineFormat)
{
    namespace f = sysex::flags;
    struct Case { const char* what; int actual, expected; };
    // Worked values: kick (true, true, 5) is 0x20 + 0x40 + 5 = 0x65 with bit 7 flipped to 0xE5;
    // kick with eq 0xE0 is 0x20 + 0xE0 = 0x100, kept to 0x00; tom (true, 252) is 0x80 | 0x40 |
    // (252 >> 2 = 63) = 0xFF.
    const Case cases[] {
        { "kick, factory default", f::kick (true, false, 0), 0xA0 },
        { "kick, semitones, eq 5, velocity", f::kick (true, true, 5), 0xE5 },
        { "kick, eq 7", f::kick (false, false, 7), 0x27 },
        { "kick, eq out of range carries", f::kick (false, false, 0xE0), 0x00 },
        { "snare, default", f::snare (true, 0), 0xC0 },
        { "snare, detune 160, velocity", f::snare (true, 160), 0xCA },
        { "snare, detune low bits dropped", f::snare (false, 0xFF), 0x4F },
        { "tom, default", f::tom (true, 252), 0xFF },
        { "tom, decay 255 drops low bits", f::tom (false, 255), 0xBF },
        { "tom, all off", f::tom (false, 0), 0x80 },
        { "hi-hat, default", f::hiHat (true, false, 0, 0), 0x94 },
        { "hi-hat, sample 2, source 1, reverse", f::hiHat (false, true, 1, 2), 0x5E },
        { "hi-hat, source 2", f::hiHat (false, false, 2, 3), 0x0F },
        { "hi-hat, source 7", f::hiHat (false, false, 7, 0), 0x04 },
        { "sample, default", f::sample (true, false, 0), 0x84 },
        { "sample, reverse, set 3", f::sample (false, true, 3), 0x47 },
        { "destinations 9 and 3", f::lfoDestinations (9, 3), 0x39 },
        { "destinations 0 and 0", f::lfoDestinations (0, 0), 0x00 },
        { "waveforms 3 synced, 2 synced", f::lfoWaveforms (3, true, 2, true), 0xAB },
        { "waveforms 1, 3", f::lfoWaveforms (1, false, 3, false), 0x31 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.what;
}

TEST (ParameterFlags, AddingTheVelocityBitIsFlippingIt)
{
    // The screen's formulas flip bit 7 (and or the tom's fields); the
    // machine's format adds. Over every byte the two agree.
    namespace f = sysex::flags;
    // Adding 0x80 and dropping the carry past bit 7 leaves the low seven bits alone and only flips
    // bit 7, so a sum kept to a byte and an XOR with 0x80 agree for all 256 bytes and both states.
    for (int v = 0; v < 256; ++v)
    {
        const auto b = (std::uint8_t) v;
        for (bool on : { false, true })
        {
            EXPECT_EQ (f::kick (on, true, b), (((0x40 + b + 0x20) & 0xFF) ^ (on ? 0x80 : 0))) << v;
            // The tom's decay is shifted right two places, so its two low bits never reach the
            // result.
            EXPECT_EQ (f::tom (on, b), (0x80 | (on ? 0x40 : 0) | (b >> 2))) << v;
            EXPECT_EQ (f::sample (on, true, b), (((0x40 + b + 4) & 0xFF) ^ (on ? 0x80 : 0))) << v;
            EXPECT_EQ (f::lfoWaveforms (b, on, 0, on), (((on ? b + 8 : b) & 0xFF) ^ (on ? 0x80 : 0))) << v;
        }
    }
}

//==============================================================================
TEST (ParameterMessage, ExactBytesForEveryVoice)
{
    namespace f = sysex::flags;
    struct Case { juce::Identifier voice; int variation, position, value, channel; Bytes expected; };
    // Each message is F0, three fixed bytes, the channel less one, a two-byte address and a
    // two-byte value, then F7. For the snare case on channel 10: address 0x0900 + 3 × 6 + 3 = 2325
    // = 0x12 × 128 + 0x15, and value 0xCA splits into 0x01 and 0x4A.
    const Case cases[] {
        { dataNodeIDs::kick, 0, 0, 200, 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x00, 0x01, 0x48, 0xF7 } },
        { dataNodeIDs::kick, 0, 7, f::kick (true, true, 5), 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x00, 0x07, 0x01, 0x65, 0xF7 } },
        { dataNodeIDs::kick, 255, 8, 0x7F, 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x11, 0x7F, 0x00, 0x7F, 0xF7 } },
        { dataNodeIDs::snare, 3, 3, f::snare (true, 160), 10, { 0xF0, 0x31, 0x3E, 0x56, 0x09, 0x12, 0x15, 0x01, 0x4A, 0xF7 } },
        { dataNodeIDs::tomLo, 1, 2, 127, 16, { 0xF0, 0x31, 0x3E, 0x56, 0x0F, 0x1E, 0x05, 0x00, 0x7F, 0xF7 } },
        { dataNodeIDs::tomHi, 255, 1, f::tom (true, 252), 2, { 0xF0, 0x31, 0x3E, 0x56, 0x01, 0x29, 0x7E, 0x01, 0x7F, 0xF7 } },
        { dataNodeIDs::hiHat, 10, 7, f::hiHat (false, true, 1, 2), 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x2A, 0x7F, 0x00, 0x5E, 0xF7 } },
        { dataNodeIDs::hiHat, 0, 9, 200, 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x2A, 0x09, 0x01, 0x48, 0xF7 } },
        { dataNodeIDs::hiHat, 255, 11, 1, 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x41, 0x7F, 0x00, 0x01, 0xF7 } },
        { dataNodeIDs::clap, 7, 4, f::sample (true, false, 3), 5, { 0xF0, 0x31, 0x3E, 0x56, 0x04, 0x42, 0x2E, 0x01, 0x07, 0xF7 } },
        { dataNodeIDs::rimshot, 0, 5, 0, 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x4E, 0x05, 0x00, 0x00, 0xF7 } },
        { dataNodeIDs::crash, 100, 0, 255, 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x5E, 0x58, 0x01, 0x7F, 0xF7 } },
        { dataNodeIDs::ride, 255, 5, 1, 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x71, 0x7F, 0x00, 0x01, 0xF7 } },
        { dataNodeIDs::lfo, 0, 4, f::lfoDestinations (9, 3), 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x72, 0x04, 0x00, 0x39, 0xF7 } },
        { dataNodeIDs::lfo, 255, 5, f::lfoWaveforms (3, true, 2, true), 1, { 0xF0, 0x31, 0x3E, 0x56, 0x00, 0x7D, 0x7F, 0x01, 0x2B, 0xF7 } },
    };

    for (const auto& c : cases)
    {
        // Each int is cast to a byte here, so variation 255 and value 200 arrive as bytes; the
        // builder has to split a value above 0x7F into two data bytes.
        const auto m = deviceMessages::makeParameterMessage (c.voice, (std::uint8_t) c.variation, (std::uint8_t) c.position,
                                                             (std::uint8_t) c.value, c.channel);
        ASSERT_TRUE (m.has_value()) << c.voice.toString();
        EXPECT_EQ (bytesOf (*m), c.expected) << c.voice.toString() << " " << c.variation << "/" << c.position;
        // A timestamp of zero shows that the builder sets no time of its own.
        EXPECT_EQ (m->getTimeStamp(), 0.0);
    }
}

TEST (ParameterMessage, EveryVoiceAddressesItsOwnRegion)
{
    // Walking every variation and position of every voice in voice order
    // meets every address from 0x0000 to 0x3EFF exactly once, in order.
    int expectedAddress = 0;
    // Each region covers 256 variations of stride positions, so the regions must lie back to back
    // in voiceRegions order for the running counter to match every address.
    for (const auto& voice : sysex::voiceRegions)
        for (int v = 0; v < 256; ++v)
            for (int p = 0; p < voice.stride; ++p)
            {
                const auto m = deviceMessages::makeParameterMessage (voice, (std::uint8_t) v, (std::uint8_t) p, 0x80, 1);
                ASSERT_TRUE (m.has_value());
                const auto bytes = bytesOf (*m);
                ASSERT_EQ (bytes.size(), (size_t) deviceMessages::parameterMessageLength);
                // The address is two seven-bit bytes, high first; for example 0x11, 0x7F is 17 ×
                // 128 + 127 = 2303.
                EXPECT_EQ (bytes[5] * 128 + bytes[6], expectedAddress);
                // Value 0x80 shows the split: its top bit goes to the first value byte as 0x01 and
                // its low seven bits, here 0x00, to the second.
                EXPECT_EQ (bytes[7], 0x01);
                EXPECT_EQ (bytes[8], 0x00);
                ++expectedAddress;
            }
    // 0x3F00 addresses over 256 variations means the strides of all regions add up to 63.
    EXPECT_EQ (expectedAddress, 0x3F00);
}

TEST (ParameterMessage, StoredChannelIsClampedInTheHeader)
{
    struct Case { std::uint8_t stored; std::uint8_t headerByte; };
    // The header byte is the clamped channel less one, so stored 0 and 1 both give 0x00 and stored
    // 17 and 255 both give 0x0F.
    const Case cases[] { { 0, 0x00 }, { 1, 0x00 }, { 10, 0x09 }, { 16, 0x0F }, { 17, 0x0F }, { 255, 0x0F } };

    for (const auto& voice : sysex::voiceRegions)
        for (const auto& c : cases)
        {
            StoredChannel channel (c.stored);
            // This call gives only a voice name and no channel, so the message is built from the
            // stored channel that StoredChannel set.
            const auto m = deviceMessages::makeParameterMessage (voice.itemName, 1, 0, 100);
            ASSERT_TRUE (m.has_value());
            const auto bytes = bytesOf (*m);
            EXPECT_EQ (bytes[4], c.headerByte) << voice.itemName.toString() << " stored " << (int) c.stored;
            expectOnlyDataBytesInside (*m);
        }
}

TEST (ParameterMessage, RefusesAPositionBeyondTheVoiceAndAnUnknownVoice)
{
    for (const auto& voice : sysex::voiceRegions)
    {
        // The last position of a region is accepted; the stride itself and any higher position
        // give no message.
        EXPECT_TRUE (deviceMessages::makeParameterMessage (voice, 0, (std::uint8_t) (voice.stride - 1), 0, 1).has_value());
        EXPECT_FALSE (deviceMessages::makeParameterMessage (voice, 0, voice.stride, 0, 1).has_value()) << voice.itemName.toString();
        EXPECT_FALSE (deviceMessages::makeParameterMessage (voice, 0, 255, 0, 1).has_value());
    }
    // The kit slot name of the LFO pair is no voice item name.
    EXPECT_FALSE (deviceMessages::makeParameterMessage (juce::Identifier ("lfos"), 0, 0, 0, 1).has_value());
    // A name that matches no voice region gives no message.
    EXPECT_FALSE (deviceMessages::makeParameterMessage (juce::Identifier ("cowbell"), 0, 0, 0, 1).has_value());
}

//==============================================================================
TEST (VariationMessage, AddressThenValueBlock)
{
    // Only the lengths of these blocks and their data bytes matter to the builder; each block is
    // copied into the message unchanged.
    const Bytes kickDefaults { 0x01, 0x6E, 0x00, 0x1E, 0x01, 0x16, 0x00, 0x00, 0x00, 0x20,
                               0x00, 0x20, 0x01, 0x7F, 0x01, 0x20, 0x01, 0x7F };
    const Bytes hiHatDefaults { 0x00, 0x64, 0x00, 0x01, 0x00, 0x01, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x01,
                                0x00, 0x32, 0x01, 0x14, 0x01, 0x7F, 0x01, 0x48, 0x01, 0x16, 0x01, 0x48 };
    const Bytes tomDefaults { 0x00, 0x7F, 0x01, 0x7F, 0x01, 0x7F };
    const Bytes lfoDefaults (12, 0x00);

    struct Case { int address; const Bytes* block; int channel; Bytes addressPair; std::uint8_t headerByte; size_t length; };
    // The address pair is the address split into seven-bit halves: 0x08F7 = 2295 = 17 × 128 + 119
    // gives 0x11, 0x77. The length is the block plus eight frame bytes, so the 18-byte block gives
    // 26; channels 0 and 17 clamp to header bytes 0x00 and 0x0F.
    const Case cases[] {
        { 0x08F7, &kickDefaults, 1, { 0x11, 0x77 }, 0x00, 26 },  // kick variation 255
        { 0x0000, &kickDefaults, 10, { 0x00, 0x00 }, 0x09, 26 },
        { 0x1500 + 12 * 3, &hiHatDefaults, 16, { 0x2A, 0x24 }, 0x0F, 32 },
        { 0x0F00 + 3 * 255, &tomDefaults, 0, { 0x23, 0x7D }, 0x00, 14 },
        { 0x3EFA, &lfoDefaults, 17, { 0x7D, 0x7A }, 0x0F, 20 }, // LFO variation 255
    };

    for (const auto& c : cases)
    {
        const auto m = deviceMessages::makeVariationMessage ((std::uint16_t) c.address, *c.block, c.channel);
        ASSERT_TRUE (m.has_value()) << c.address;
        // The layout is the five header bytes, the address pair, the block as given, then F7.
        EXPECT_EQ (bytesOf (*m), concat ({ { 0xF0, 0x31, 0x3E, 0x56, c.headerByte }, c.addressPair, *c.block, { 0xF7 } }));
        EXPECT_EQ (bytesOf (*m).size(), c.length);
    }
}

TEST (VariationMessage, StoredChannelIsClamped)
{
    const Bytes block (12, 0x00);
    for (auto [stored, headerByte] : { std::pair<int, int> { 0, 0x00 }, { 10, 0x09 }, { 17, 0x0F } })
    {
        StoredChannel channel ((std::uint8_t) stored);
        // With no channel given, the header byte comes from the stored channel.
        const auto m = deviceMessages::makeVariationMessage (0x0900, block);
        ASSERT_TRUE (m.has_value());
        EXPECT_EQ (bytesOf (*m)[4], headerByte);
    }
}

TEST (VariationMessage, RefusesWhatWouldPutANonDataByteInside)
{
    const Bytes good (12, 0x01);
    // 0x3FFF is the largest address that two seven-bit bytes can hold; 0x4000 would need a third.
    EXPECT_TRUE (deviceMessages::makeVariationMessage (0x3FFF, good, 1).has_value());
    EXPECT_FALSE (deviceMessages::makeVariationMessage (0x4000, good, 1).has_value());
    // A block byte above 0x7F is refused; the three-byte block holds only data bytes, so its
    // length alone is what the builder refuses.
    EXPECT_FALSE (deviceMessages::makeVariationMessage (0x0000, Bytes { 0x01, 0x80 }, 1).has_value());
    EXPECT_FALSE (deviceMessages::makeVariationMessage (0x0000, Bytes { 0x01, 0x7F, 0x00 }, 1).has_value());
}

//==============================================================================
TEST (KitRecordMessage, DefaultKitPadsItsSevenCharacterNameWithASpace)
{
    // Kit 5 of bank 0 sits at address 5 × 19 = 95 = 0x5F, and filled (5) makes every slot pair
    // 0x00, 0x05.
    const auto m = deviceMessages::makeKitRecordMessage (0, 5, "Kit 0/5", filled (5), 1);
    ASSERT_TRUE (m.has_value());
    // Each name character travels as a pair of its high bit and its low seven bits; the
    // seven-character name gets one space (0x00, 0x20) to make eight.
    EXPECT_EQ (bytesOf (*m), concat ({ { 0xF0, 0x31, 0x3F, 0x56, 0x00, 0x00, 0x5F,
                                         0x00, 0x4B, 0x00, 0x69, 0x00, 0x74, 0x00, 0x20,
                                         0x00, 0x30, 0x00, 0x2F, 0x00, 0x35, 0x00, 0x20 },
                                       repeated ({ 0x00, 0x05 }, 10),
                                       { 0xF7 } }));
    // 5 header bytes, 2 address bytes, 16 name bytes, 20 slot bytes and F7 make the 44 of
    // kitRecordLength.
    EXPECT_EQ (bytesOf (*m).size(), (size_t) deviceMessages::kitRecordLength);
}

TEST (KitRecordMessage, NamesAreCutOrPaddedToEightCharacters)
{
    struct Case { int bank, kitNo; juce::String name; Bytes addressPair; Bytes namePairs; };
    const auto spaces = [] (int n) { return repeated ({ 0x00, 0x20 }, n); };
    // Addresses are (bank × 256 + kit) × 19 in seven-bit halves: bank 1, kit 200 gives 456 × 19 =
    // 8664 = 67 × 128 + 88, so 0x43, 0x58. The ten-letter name keeps its first eight characters,
    // an empty name becomes eight spaces, and 0xE9 splits into 0x01 and 0x69 because 233 = 128 +
    // 105. Each of the four characters beyond Latin-1 in the last name becomes 0x3F, and the final
    // 'x' keeps its own code.
    const Case cases[] {
        { 1, 200, "Kit1/200", { 0x43, 0x58 },
          { 0x00, 0x4B, 0x00, 0x69, 0x00, 0x74, 0x00, 0x31, 0x00, 0x2F, 0x00, 0x32, 0x00, 0x30, 0x00, 0x30 } },
        { 2, 255, "TenLetters", { 0x71, 0x6D },
          { 0x00, 0x54, 0x00, 0x65, 0x00, 0x6E, 0x00, 0x4C, 0x00, 0x65, 0x00, 0x74, 0x00, 0x74, 0x00, 0x65 } },
        { 0, 0, "", { 0x00, 0x00 }, spaces (8) },
        { 0, 1, "Ab", { 0x00, 0x13 }, concat ({ { 0x00, 0x41, 0x00, 0x62 }, spaces (6) }) },
        // Latin-1 travels as its code point: e acute is 0xE9.
        { 0, 2, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")), { 0x00, 0x26 },
          concat ({ { 0x00, 0x43, 0x00, 0x61, 0x00, 0x66, 0x01, 0x69 }, spaces (4) }) },
        // Beyond Latin-1 a question mark stands in: O double acute (U+0150)
        // would otherwise arrive as 'P', A macron (U+0100) as NUL.
        { 0, 3, juce::String (juce::CharPointer_UTF8 ("\xc5\x90\xc4\x80\xe2\x82\xac\xf0\x9f\xa5\x81x")), { 0x00, 0x39 },
          concat ({ { 0x00, 0x3F, 0x00, 0x3F, 0x00, 0x3F, 0x00, 0x3F, 0x00, 0x78 }, spaces (3) }) },
    };

    for (const auto& c : cases)
    {
        const auto m = deviceMessages::makeKitRecordMessage ((std::uint8_t) c.bank, (std::uint8_t) c.kitNo, c.name, filled (c.kitNo), 1);
        ASSERT_TRUE (m.has_value()) << c.name;
        // Each slot byte is the kit number split into halves, since filled (c.kitNo) makes every
        // slot equal to it: kit 200 gives 0x01, 0x48.
        EXPECT_EQ (bytesOf (*m), concat ({ { 0xF0, 0x31, 0x3F, 0x56, 0x00 }, c.addressPair, c.namePairs,
                                           repeated ({ (std::uint8_t) (c.kitNo >> 7), (std::uint8_t) (c.kitNo & 0x7F) }, 10),
                                           { 0xF7 } }))
            << c.name;
        expectOnlyDataBytesInside (*m);
    }
}

TEST (KitRecordMessage, CarriesTheKitsFieldsAndLeavesItsNameWhole)
{
    // The kit constructor takes one pointer per slot, so every slot points at the same zeroed
    // storage that has the list's size and alignment; only the kit's number, name and variation
    // numbers are checked in the message.
    alignas (instruments::VariationList) unsigned char storage[sizeof (instruments::VariationList)] {};
    kits::Kit::VariationLists lists {};
    lists.fill (reinterpret_cast<instruments::VariationList*> (storage));

    // Bank 1, kit 200 gives the same address as in the table above, 0x43, 0x58, and channel 3
    // gives header byte 0x02.
    kits::Kit kit (1, 200, false, lists);
    kit.name = "Twelve chars";
    // These are byte casts, so 256 to 259 wrap to 0 to 3, and the slot pairs go from 0x01, 0x7A
    // (250) to 0x00, 0x03.
    for (size_t s = 0; s < kit.variationNumbers.size(); ++s)
        kit.variationNumbers[s] = (std::uint8_t) (250 + s); // up to 259, so the last ones wrap

    const auto m = deviceMessages::makeKitRecordMessage (kit, 3);
    ASSERT_TRUE (m.has_value());
    const auto bytes = bytesOf (*m);
    // The twelve-character name still gives 44 bytes, so only its first eight characters are sent.
    ASSERT_EQ (bytes.size(), 44u);
    EXPECT_EQ (bytes[4], 0x02);
    EXPECT_EQ (Bytes (bytes.begin() + 5, bytes.begin() + 7), (Bytes { 0x43, 0x58 }));
    EXPECT_EQ (Bytes (bytes.begin() + 21, bytes.begin() + 23), (Bytes { 0x00, 0x63 })); // 'c', the eighth character
    EXPECT_EQ (Bytes (bytes.begin() + 23, bytes.begin() + 43),
               (Bytes { 0x01, 0x7A, 0x01, 0x7B, 0x01, 0x7C, 0x01, 0x7D, 0x01, 0x7E,
                        0x01, 0x7F, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03 }));
    // Cutting the name for the message leaves the kit's own name unchanged.
    EXPECT_EQ (kit.name, "Twelve chars");
}

TEST (KitRecordMessage, EveryUserKitGivesOnlyDataBytesAndFactoryKitsNone)
{
    // All three user banks and all 256 kit numbers are walked, with slot value 255 (0x01, 0x7F)
    // and channel 16 as the largest inputs.
    for (int bank = 0; bank < 3; ++bank)
        for (int kitNo = 0; kitNo < 256; ++kitNo)
        {
            const auto m = deviceMessages::makeKitRecordMessage ((std::uint8_t) bank, (std::uint8_t) kitNo, "Kit", filled (255), 16);
            ASSERT_TRUE (m.has_value());
            const auto bytes = bytesOf (*m);
            // Each kit record takes 19 addresses, so the address rises by 19 for each kit.
            EXPECT_EQ (bytes[5] * 128 + bytes[6], (bank * 256 + kitNo) * 19);
            expectOnlyDataBytesInside (*m);
        }

    // Bank 3 and every higher bank give no kit record.
    for (int bank : { 3, 4, 255 })
        EXPECT_FALSE (deviceMessages::makeKitRecordMessage ((std::uint8_t) bank, 0, "Kit", filled (0), 1).has_value()) << bank;

    alignas (instruments::VariationList) unsigned char storage[sizeof (instruments::VariationList)] {};
    kits::Kit::VariationLists lists {};
    lists.fill (reinterpret_cast<instruments::VariationList*> (storage));
    // The same refusal holds for the overload that takes a kit.
    EXPECT_FALSE (deviceMessages::makeKitRecordMessage (kits::Kit (3, 0, true, lists), 1).has_value());
}

TEST (KitRecordMessage, StoredChannelIsClamped)
{
    for (auto [stored, headerByte] : { std::pair<int, int> { 0, 0x00 }, { 10, 0x09 }, { 17, 0x0F } })
    {
        StoredChannel channel ((std::uint8_t) stored);
        // No channel is given, so the header byte comes from the stored channel.
        const auto m = deviceMessages::makeKitRecordMessage (0, 0, "Kit 0/0", filled (0));
        ASSERT_TRUE (m.has_value());
        EXPECT_EQ (bytesOf (*m)[4], headerByte);
    }
}

//==============================================================================
TEST (KitSelection, BankSelectThenProgramChangeForAllFourBanks)
{
    struct Case { int bank, kitNo, channel; Bytes bankSelect, programChange; };
    // The bank-select value is bank × 2 plus 1 when the kit number is 128 or more, and the program
    // is the kit number's low seven bits: bank 2, kit 200 gives 5 and 0x48 (200 − 128 = 72).
    // Channel 0 clamps to status 0xB0, and 17 clamps to 0xBF.
    const Case cases[] {
        { 0, 0, 1, { 0xB0, 0x20, 0x00 }, { 0xC0, 0x00 } },
        { 0, 130, 1, { 0xB0, 0x20, 0x01 }, { 0xC0, 0x02 } },
        { 1, 127, 1, { 0xB0, 0x20, 0x02 }, { 0xC0, 0x7F } },
        { 1, 128, 10, { 0xB9, 0x20, 0x03 }, { 0xC9, 0x00 } },
        { 2, 200, 1, { 0xB0, 0x20, 0x05 }, { 0xC0, 0x48 } },
        { 2, 4, 16, { 0xBF, 0x20, 0x04 }, { 0xCF, 0x04 } },
        { 3, 255, 1, { 0xB0, 0x20, 0x07 }, { 0xC0, 0x7F } },
        { 3, 0, 0, { 0xB0, 0x20, 0x06 }, { 0xC0, 0x00 } },
        { 3, 1, 17, { 0xBF, 0x20, 0x06 }, { 0xCF, 0x01 } },
    };
    for (const auto& c : cases)
    {
        // Both messages come back together in one result, bank select first in its fields, and the
        // channel is the clamped value less one in the low nibble of each status.
        const auto selection = deviceMessages::makeKitSelection ((std::uint8_t) c.bank, (std::uint8_t) c.kitNo, c.channel);
        EXPECT_EQ (bytesOf (selection.bankSelect), c.bankSelect) << c.bank << "/" << c.kitNo;
        EXPECT_EQ (bytesOf (selection.programChange), c.programChange) << c.bank << "/" << c.kitNo;
    }
}

TEST (KitSelection, StoredChannelIsClamped)
{
    for (auto [stored, status] : { std::pair<int, int> { 0, 0 }, { 10, 9 }, { 17, 15 } })
    {
        StoredChannel channel ((std::uint8_t) stored);
        const auto selection = deviceMessages::makeKitSelection (2, 200);
        EXPECT_EQ (bytesOf (selection.bankSelect), (Bytes { (std::uint8_t) (0xB0 | status), 0x20, 0x05 }));
        EXPECT_EQ (bytesOf (selection.programChange), (Bytes { (std::uint8_t) (0xC0 | status), 0x48 }));
    }
}

//==============================================================================
TEST (NoteOn, NoteButtonNoteAtFullVelocity)
{
    // The velocity is always 0x7F here; the note keeps only its low seven bits, so 200 sends 0x48.
    EXPECT_EQ (bytesOf (deviceMessages::makeNoteOn (0x28, 3)), (Bytes { 0x92, 0x28, 0x7F }));
    EXPECT_EQ (bytesOf (deviceMessages::makeNoteOn (127, 16)), (Bytes { 0x9F, 0x7F, 0x7F }));
    EXPECT_EQ (bytesOf (deviceMessages::makeNoteOn (200, 1)), (Bytes { 0x90, 0x48, 0x7F }));

    // With no channel given, the status is 0x90 plus the clamped stored channel less one.
    for (auto [stored, status] : { std::pair<int, int> { 0, 0x90 }, { 10, 0x99 }, { 17, 0x9F } })
    {
        StoredChannel channel ((std::uint8_t) stored);
        EXPECT_EQ (bytesOf (deviceMessages::makeNoteOn (36)), (Bytes { (std::uint8_t) status, 0x24, 0x7F }));
    }
}
