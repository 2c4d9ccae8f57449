#pragma once

// Where the machine keeps each voice's variations, and the 14-bit pair in
// which every value and address travels inside a system-exclusive message.

#include "model/Constants.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sysex
{
// One voice's region of the machine's instrument memory: 256 variations of
// `stride` 8-bit values each, starting at `base`.
struct VoiceRegion
{
    juce::Identifier itemName; // the voice key, e.g. "tomLo"
    std::uint16_t base;
    std::uint8_t stride;
};

inline constexpr int numVoices = 10;

// In voice order: kick, snare, tomLo, tomHi, hiHat, clap, rimshot, crash, ride, lfos.
inline const std::array<VoiceRegion, numVoices> voiceRegions { {
    { dataNodeIDs::kick, 0x0000, 9 },
    { dataNodeIDs::snare, 0x0900, 6 },
    { dataNodeIDs::tomLo, 0x0F00, 3 },
    { dataNodeIDs::tomHi, 0x1200, 3 },
    { dataNodeIDs::hiHat, 0x1500, 12 },
    { dataNodeIDs::clap, 0x2100, 6 },
    { dataNodeIDs::rimshot, 0x2700, 6 },
    { dataNodeIDs::crash, 0x2D00, 6 },
    { dataNodeIDs::ride, 0x3300, 6 },
    { dataNodeIDs::lfo, 0x3900, 6 },
} };

// The region of a voice by its item element name, or null for no voice.
inline const VoiceRegion* findVoiceRegion (const juce::Identifier& itemName) noexcept
{
    for (const auto& region : voiceRegions)
        if (region.itemName == itemName)
            return &region;
    return nullptr;
}

// Address of value `position` of variation `variation`, computed in 16 bits.
inline std::uint16_t instrumentAddress (const VoiceRegion& region, std::uint8_t variation, std::uint8_t position) noexcept
{
    return static_cast<std::uint16_t> (region.base + variation * region.stride + position);
}

// Appends value as two bytes: value >> 7, then value & 0x7F. Only numbers
// below 0x4000 give two MIDI data bytes; value blocks and instrument
// addresses always are.
inline void addVal14Bit (std::vector<std::uint8_t>* out, std::uint16_t value)
{
    out->push_back (static_cast<std::uint8_t> (value >> 7));
    out->push_back (static_cast<std::uint8_t> (value & 0x7F));
}
} // namespace sysex
