/*
 * Builds the messages sent to the device. Every system exclusive message starts with the four
 * bytes of makeSysExHeader: a fixed byte, the command, a device byte and the clamped channel less
 * one. After the header come values packed by sysex::addVal14Bit. When an address, position, bank
 * or data byte lies out of range, the builders return nothing instead of a message. Overloads
 * taking a voice name, an Instrument or a Kit look up or export the raw values and pass them to
 * the byte-level builders; the channel goes through clampDeviceChannel on every path.
 */
#include "midi/DeviceMessages.h"

namespace deviceMessages
{
namespace
{
constexpr std::uint8_t sysExFixedByte = 0x31;
constexpr std::uint8_t sysExDeviceByte = 0x56;
constexpr int bankSelectController = 32;
// The largest value two 7-bit bytes can carry: 16383.
constexpr std::uint16_t largestPairValue = 0x3FFF;

juce::MidiMessage makeSysEx (const std::vector<std::uint8_t>& bytes)
{
    return juce::MidiMessage::createSysExMessage (bytes.data(), static_cast<int> (bytes.size()));
}
} // namespace

int deviceChannel() noexcept
{
    return clampDeviceChannel (config::midiOutChannel.load());
}

std::vector<std::uint8_t> makeSysExHeader (std::uint8_t command, int channel)
{
    return { sysExFixedByte, command, sysExDeviceByte,
             static_cast<std::uint8_t> (clampDeviceChannel (channel) - 1) };
}

std::optional<juce::MidiMessage> makeParameterMessage (const sysex::VoiceRegion& voice,
                                                       std::uint8_t variation,
                                                       std::uint8_t position,
                                                       std::uint8_t value,
                                                       int channel)
{
    if (position >= voice.stride)
        return std::nullopt;

    auto bytes = makeSysExHeader (instrumentDataCommand, channel);
    // The address comes first, then the value, each sent as a 14-bit pair.
    sysex::addVal14Bit (&bytes, sysex::instrumentAddress (voice, variation, position));
    sysex::addVal14Bit (&bytes, value);
    return makeSysEx (bytes);
}

std::optional<juce::MidiMessage> makeParameterMessage (const juce::Identifier& voiceItemName,
                                                       std::uint8_t variation,
                                                       std::uint8_t position,
                                                       std::uint8_t value,
                                                       int channel)
{
    // An unknown voice name gives no message.
    if (const auto* voice = sysex::findVoiceRegion (voiceItemName))
        return makeParameterMessage (*voice, variation, position, value, channel);

    return std::nullopt;
}

std::optional<juce::MidiMessage> makeVariationMessage (std::uint16_t address,
                                                       const std::vector<std::uint8_t>& valueBlock,
                                                       int channel)
{
    // The address must fit 14 bits, and the block must hold whole pairs.
    if (address > largestPairValue || valueBlock.size() % 2 != 0)
        return std::nullopt;

    // MIDI system exclusive data bytes must have their top bit clear, so a single byte above 0x7F
    // rejects the whole block.
    for (auto b : valueBlock)
        if (b > 0x7F)
            return std::nullopt;

    auto bytes = makeSysExHeader (instrumentDataCommand, channel);
    sysex::addVal14Bit (&bytes, address);
    // The exported block is appended as it stands, already made of pairs.
    bytes.insert (bytes.end(), valueBlock.begin(), valueBlock.end());
    return makeSysEx (bytes);
}

std::optional<juce::MidiMessage> makeVariationMessage (const instruments::Instrument& variation, int channel)
{
    std::vector<std::uint8_t> block;
    variation.exportDataToSysex (&block);
    // The data starts at the address of the variation's position 0.
    return makeVariationMessage (variation.getSysExAddress (0), block, channel);
}

// A variation whose block cannot be sent is dropped without any message.
void addDataToSysExQueue (const instruments::Instrument& variation, OutgoingQueue& queue)
{
    if (auto message = makeVariationMessage (variation))
        queue.push (*message);
}

std::uint8_t kitNameCharacterCode (juce::juce_wchar character) noexcept
{
    // Cutting a higher code point to its low byte would turn it into an
    // unrelated character (U+0151 into 'Q', U+0100 into NUL).
    const auto code = static_cast<std::uint32_t> (character);
    // For example, U+00E9 is sent as 0xE9, while U+0151 is sent as '?'.
    return code <= 0xFF ? static_cast<std::uint8_t> (code) : static_cast<std::uint8_t> ('?');
}

std::optional<juce::MidiMessage> makeKitRecordMessage (std::uint8_t bank,
                                                       std::uint8_t kitNo,
                                                       const juce::String& name,
                                                       const std::array<std::uint8_t, kits::numSlots>& variationNumbers,
                                                       int channel)
{
    // Only banks below the factory bank are ever written.
    if (bank >= kits::factoryBank)
        return std::nullopt;

    auto bytes = makeSysExHeader (kitDataCommand, channel);
    // For example, kit 3 of bank 1 starts at (kitsPerBank + 3) * valuesPerKit.
    sysex::addVal14Bit (&bytes, static_cast<std::uint16_t> ((bank * kits::kitsPerBank + kitNo) * valuesPerKit));

    auto character = name.getCharPointer();
    for (int i = 0; i < kitNameLength; ++i)
    {
        // A shorter name is padded with spaces up to kitNameLength; a longer one is cut off there.
        const auto c = character.isEmpty() ? static_cast<juce::juce_wchar> (' ') : character.getAndAdvance();
        sysex::addVal14Bit (&bytes, kitNameCharacterCode (c));
    }

    for (auto number : variationNumbers)
        sysex::addVal14Bit (&bytes, number);

    return makeSysEx (bytes);
}

std::optional<juce::MidiMessage> makeKitRecordMessage (const kits::Kit& kit, int channel)
{
    return makeKitRecordMessage (kit.bank, kit.kitNo, kit.name, kit.variationNumbers, channel);
}

KitSelection makeKitSelection (std::uint8_t bank, std::uint8_t kitNo, int channel)
{
    const auto ch = clampDeviceChannel (channel);
    // The bank select (controller 32) value is bank * 2 + kitNo / 128, kept to 7 bits, and the
    // program is kitNo's low 7 bits. For example, bank 1 and kit 130 give 3 and program 2.
    return { juce::MidiMessage::controllerEvent (ch, bankSelectController, (bank * 2 + kitNo / 128) & 0x7F),
             juce::MidiMessage::programChange (ch, kitNo & 0x7F) };
}

juce::MidiMessage makeNoteOn (int deviceNote, int channel)
{
    // The note is kept to 7 bits and always sent with the fixed button velocity.
    return juce::MidiMessage::noteOn (clampDeviceChannel (channel), deviceNote & 0x7F, noteButtonVelocity);
}
} // namespace deviceMessages
