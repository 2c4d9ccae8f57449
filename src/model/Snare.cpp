/*
 * Describes the snare voice's seven parameters and its six-position value block, where velocity
 * and the top four bits of detune share one packed byte. It also supplies the snare defaults, type
 * name and memory region.
 */
#include "model/Snare.h"

namespace instruments
{
namespace
{
// velocity | 1 | 0 0 | detune's upper 4 bits. Detune moves in steps of 16.
std::uint8_t encodeSnareFlags (const std::uint8_t* v)
{
    // Example: detune 55 (0x37) with velocity on gives 0x80 + 3 + 0x40 = 0xC3.
    return static_cast<std::uint8_t> ((v[Snare::velocity] ? 0x80 : 0) + (v[Snare::detune] >> 4) + 0x40);
}

void decodeSnareFlags (std::uint8_t high, std::uint8_t low, std::uint8_t* v)
{
    // The shift pushes the 0x40 marker out of the byte. So low 0x43 becomes 0x430, kept as 0x30:
    // detune 48, its lower four bits lost.
    v[Snare::detune] = static_cast<std::uint8_t> (low << 4);
    v[Snare::velocity] = high & 1;
}

const FlagsCodec snareFlags { encodeSnareFlags, decodeSnareFlags };

// In parameter order: tune, snappy, decay, detune, noise tune, level, velocity.
constexpr std::array<std::uint8_t, Snare::parameterCount> defaults { 142, 250, 228, 0, 50, 255, 1 };
} // namespace

const VoiceDescription& Snare::description()
{
    using P = BlockPosition;
    static const VoiceDescription snare {
        propIdListSnare,
        { PELMORO_SNARE_PARAMETERS (PELMORO_PARAMETER_INFO) },
        { P::plain (tune), P::plain (snappy), P::plain (decay), P::packed (snareFlags, { velocity, detune }),
          P::plain (noiseTune), P::plain (level) },
        { tune, snappy, decay, detune, velocity, noiseTune, level }
    };
    return snare;
}

Snare::Snare() : TableDrivenInstrument (description(), dataNodeIDs::snare) {}

Snare::Snare (std::uint8_t variationNumber, bool isReadOnly)
    : TableDrivenInstrument (description(), dataNodeIDs::snare, variationNumber, isReadOnly)
{
    init();
}

juce::String Snare::getType() const { return "snare"; }

void Snare::init() { setAllInOrder (defaults.data()); }

const sysex::VoiceRegion& Snare::getVoiceRegion() const { return std::get<1> (sysex::voiceRegions); }
} // namespace instruments
