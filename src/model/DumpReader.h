#pragma once

// The machine's memory dump: one system-exclusive file holding all 2560 user
// variations and all 768 user kits. This reads such a dump into the model
// and stores it there; writing the data file is the caller's business.

#include "model/DataModel.h"
#include "model/TableDrivenInstrument.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sysexDump
{
inline constexpr std::size_t fileSize = 65478;
inline constexpr std::array<std::uint8_t, 4> header { { 0xF0, 0x31, 0x7F, 0x56 } };

// After the header and a fifth byte that carries nothing we use.
inline constexpr std::size_t variationsOffset = 5;
// The 448 bytes between the variations and the kits are not read.
inline constexpr std::size_t kitsOffset = 32709;
inline constexpr std::size_t kitRecordSize = 38;
inline constexpr int kitNameLength = 8;

// Where a voice's 256 records begin (voice order as DataModel::voiceGroups).
std::size_t voiceAreaOffset (int voice) noexcept;

enum class Check
{
    valid,
    empty,       // nothing to import; not worth a message
    wrongLength,
    wrongHeader
};

Check check (const std::uint8_t* data, std::size_t size) noexcept;

// The values a parameter may take, both ends included.
struct ValueRange
{
    std::uint8_t minimum = 0;
    std::uint8_t maximum = 255;
};

using VoiceRanges = std::array<ValueRange, instruments::maxParameterCount>;
using ValueRanges = std::array<VoiceRanges, DataModel::numVoices>;

// A kit name from the eight name pairs of a kit record: always eight
// characters, each the character of its low byte's code (0xE9 is "é"), a
// code below 32 (0 among them) a blank, as the name rule has it.
juce::String kitNameFromRecord (const std::uint8_t* record);

// The ten slot numbers of a kit record, each pair read as ((high << 7) + low)
// kept to 8 bits.
std::array<std::uint8_t, kits::numSlots> slotNumbersFromRecord (const std::uint8_t* record) noexcept;

// The bytes of one variation record of a voice.
std::size_t recordSize (int voice) noexcept;

// Decodes one variation record (recordSize bytes) into a variation, each
// value brought into its parameter's range, and stores it. A record the
// variation cannot decode leaves it as it was.
void importVariation (instruments::Instrument& variation, const std::uint8_t* record, std::size_t size,
                      const VoiceRanges& ranges);

// Decodes one kit record (kitRecordSize bytes): its name and slot numbers,
// then stores the kit.
void importKit (kits::Kit& kit, const std::uint8_t* record);

// Decodes a dump that passed check() into every user variation and user kit
// of the model, each value brought into its parameter's range, and stores
// them: the nodes take the values and every dirty bit clears. The factory
// data is never touched.
void apply (const std::uint8_t* dump, DataModel& model, const ValueRanges& ranges);
} // namespace sysexDump
