#pragma once

// Every message the editor sends to the machine, byte for byte. The builders
// only build; queueing and sending are the caller's business, so they work
// without a window or an open MIDI output.
//
// Each builder takes the device channel; left out, it is the channel stored
// in the settings (config::midiOutChannel). Any channel outside 1 to 16 is
// used as the nearest of 1 and 16.

#include "midi/OutgoingQueue.h"
#include "model/DeviceLayout.h"
#include "model/Instrument.h"
#include "model/Kit.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace deviceMessages
{
// System-exclusive commands after the 0x31 byte.
inline constexpr std::uint8_t instrumentDataCommand = 0x3E;
inline constexpr std::uint8_t kitDataCommand = 0x3F;

// The machine's kit area: 19 values per kit, of which a record writes 18.
inline constexpr int valuesPerKit = 19;
inline constexpr int kitNameLength = 8;
inline constexpr int kitRecordLength = 44;
inline constexpr int parameterMessageLength = 10;

// The note-on velocity of a note button.
inline constexpr std::uint8_t noteButtonVelocity = 127;

// The channel a stored channel number stands for: 1 to 16, the nearest of
// them for a number outside.
inline int clampDeviceChannel (int storedChannel) noexcept
{
    return juce::jlimit (1, 16, storedChannel);
}

// The device channel from the settings, clamped.
int deviceChannel() noexcept;

// Bytes 1 to 4 of a system-exclusive message: 31, command, 56, channel - 1.
std::vector<std::uint8_t> makeSysExHeader (std::uint8_t command, int channel);

// One value of one variation: address base + variation * stride + position,
// then the value. Nothing for a position outside the voice's stride (it
// would overwrite another variation) or an item name that is no voice.
std::optional<juce::MidiMessage> makeParameterMessage (const sysex::VoiceRegion& voice,
                                                       std::uint8_t variation,
                                                       std::uint8_t position,
                                                       std::uint8_t value,
                                                       int channel = deviceChannel());

std::optional<juce::MidiMessage> makeParameterMessage (const juce::Identifier& voiceItemName,
                                                       std::uint8_t variation,
                                                       std::uint8_t position,
                                                       std::uint8_t value,
                                                       int channel = deviceChannel());

// A whole variation: the address of its value 0, then its value block (the
// 14-bit pairs as exportDataToSysex writes them). Nothing when the address
// does not fit a 14-bit pair or the block is no sequence of pairs of data
// bytes, so no byte above 0x7F can reach the inside of the message.
std::optional<juce::MidiMessage> makeVariationMessage (std::uint16_t address,
                                                       const std::vector<std::uint8_t>& valueBlock,
                                                       int channel = deviceChannel());

// The variation message of one variation object: the address of its own
// number, its edited values.
std::optional<juce::MidiMessage> makeVariationMessage (const instruments::Instrument& variation,
                                                       int channel = deviceChannel());

// Appends that message to the outgoing queue, behind what waits there; the
// queue is never pruned here.
void addDataToSysExQueue (const instruments::Instrument& variation, OutgoingQueue& queue);

// The character code a kit record carries for one name character: the
// code point for Latin-1 (U+0000 to U+00FF), '?' for anything beyond.
std::uint8_t kitNameCharacterCode (juce::juce_wchar character) noexcept;

// A kit record: address (bank * 256 + kitNo) * 19, the first eight
// characters of the name (a shorter name padded with spaces), then the ten
// variation numbers in slot order. Nothing for the factory bank (3) or
// above, whose addresses pass the 14-bit range.
std::optional<juce::MidiMessage> makeKitRecordMessage (std::uint8_t bank,
                                                       std::uint8_t kitNo,
                                                       const juce::String& name,
                                                       const std::array<std::uint8_t, kits::numSlots>& variationNumbers,
                                                       int channel = deviceChannel());

std::optional<juce::MidiMessage> makeKitRecordMessage (const kits::Kit& kit, int channel = deviceChannel());

// Selecting a kit: controller 32 with (bank * 2 + kitNo / 128), then a
// program change with kitNo & 0x7F. Sent in this order.
struct KitSelection
{
    juce::MidiMessage bankSelect;
    juce::MidiMessage programChange;
};

KitSelection makeKitSelection (std::uint8_t bank, std::uint8_t kitNo, int channel = deviceChannel());

// The note-on of a pressed note button, velocity 127 (no note-off follows).
juce::MidiMessage makeNoteOn (int deviceNote, int channel = deviceChannel());
} // namespace deviceMessages
