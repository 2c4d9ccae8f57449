/*
 * Describes the hi-hat voice: its default values, and how its fifteen parameters map onto the
 * twelve stored values of its memory region. Velocity, reverse, source and sample share one packed
 * flags value through encodeHiHatFlags and decodeHiHatFlags. The two source bits use an order of
 * their own, so the flag functions translate them through sourceBits and sourceFromBits.
 */
#include "model/HiHat.h"

namespace instruments
{
namespace
{
// The machine's two source bits (bits 4-3 of the flags value) per source.
std::uint8_t sourceBits (std::uint8_t source)
{
    switch (source)
    {
        case 0:  return 0x14; // 10, with the constant bit 2
        // For example, source 1 gives 0x1C, which is 0b11100: bits 4-3 are 11 and bit 2 is set.
        case 1:  return 0x1C; // 11
        case 2:  return 0x0C; // 01
        default: return 0x04; // 00
    }
}

std::uint8_t sourceFromBits (std::uint8_t low)
{
    // Pattern 00, which sourceBits gives for any source above 2, reads back as source 0.
    switch ((low >> 3) & 3)
    {
        case 3:  return 1;
        case 1:  return 2;
        default: return 0; // 10 and the unused 00
    }
}

// velocity | reverse | 0 | source bits | 1 | sample (2 bits)
std::uint8_t encodeHiHatFlags (const std::uint8_t* v)
{
    // For example, velocity 1, reverse 0, sample 2 and source 2 give 0x80 + 2 + 0x0C = 0x8E.
    return static_cast<std::uint8_t> ((v[HiHat::velocity] ? 0x80 : 0) + (v[HiHat::reverse] ? 0x40 : 0) + v[HiHat::sample]
                                      + sourceBits (v[HiHat::source]));
}

void decodeHiHatFlags (std::uint8_t high, std::uint8_t low, std::uint8_t* v)
{
    v[HiHat::sample] = low & 3;
    v[HiHat::source] = sourceFromBits (low);
    v[HiHat::reverse] = (low >> 6) & 1;
    // In the 14-bit pair, high holds the value shifted right by 7, so its bit 0 is the velocity
    // bit 0x80. Low holds the other seven bits: 0x8E splits into high 1 and low 0x0E.
    v[HiHat::velocity] = high & 1;
}

const FlagsCodec hiHatFlags { encodeHiHatFlags, decodeHiHatFlags };

// The fifteen values init passes to setAllInOrder.
constexpr std::array<std::uint8_t, HiHat::parameterCount> defaults { 100, 1, 1, 10, 1, 1, 50, 0, 0, 0, 150, 200, 200, 255, 1 };
} // namespace

const VoiceDescription& HiHat::description()
{
    using P = BlockPosition;
    // The machine keeps the low-pass cutoff before the high-pass cutoff.
    static const VoiceDescription hiHat {
        propIdListHiHat,
        { PELMORO_HIHAT_PARAMETERS (PELMORO_PARAMETER_INFO) },
        { P::plain (tune), P::plain (chAttack), P::plain (chPeaktime), P::plain (chDecay), P::plain (ohAttack),
          P::plain (ohPeaktime), P::plain (ohDecay), P::packed (hiHatFlags, { velocity, reverse, source, sample }),
          P::plain (level), P::plain (filterLPCutoff), P::plain (filterHPCutoff), P::plain (filterResonance) },
        { tune, chAttack, chPeaktime, chDecay, ohAttack, ohPeaktime, ohDecay, sample, source, reverse, velocity,
          filterHPCutoff, filterLPCutoff, filterResonance, level }
    };
    return hiHat;
}

// Unlike the numbered constructor, this one does not call init, so the defaults are not set here.
HiHat::HiHat() : TableDrivenInstrument (description(), dataNodeIDs::hiHat) {}

HiHat::HiHat (std::uint8_t variationNumber, bool isReadOnly)
    : TableDrivenInstrument (description(), dataNodeIDs::hiHat, variationNumber, isReadOnly)
{
    init();
}

juce::String HiHat::getType() const { return "hihat"; }

void HiHat::init() { setAllInOrder (defaults.data()); }

// Entry 4 of voiceRegions is the hi-hat region: base 0x1500, twelve values per variation, matching
// the twelve block positions above.
const sysex::VoiceRegion& HiHat::getVoiceRegion() const { return std::get<4> (sysex::voiceRegions); }
} // namespace instruments
