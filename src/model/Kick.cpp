/*
 * Gives the kick its parameter table, factory defaults and device block layout. The one packed
 * byte is encoded and decoded by kickFlags, and the dirty comparison of pitch is narrowed while
 * the pitch scale is on.
 */
#include "model/Kick.h"

#include "model/NearestEntry.h"

namespace instruments
{
namespace
{
// velocity | pitchScale | 1 | 0 0 | eq (3 bits)
std::uint8_t encodeKickFlags (const std::uint8_t* v)
{
    // Example: velocity on, pitch scale off and eq 5 give 0x80 + 0 + 0x20 + 5 = 0xA5.
    return static_cast<std::uint8_t> ((v[Kick::velocity] ? 0x80 : 0) + (v[Kick::pitchScale] ? 0x40 : 0) + 0x20 + v[Kick::eq]);
}

// Reads velocity from bit 0 of the high byte, pitch scale from bit 6 of the low byte and eq from
// bits 0 to 2 of the low byte; bit 5 is ignored.
void decodeKickFlags (std::uint8_t high, std::uint8_t low, std::uint8_t* v)
{
    v[Kick::eq] = low & 7;
    v[Kick::pitchScale] = (low >> 6) & 1;
    v[Kick::velocity] = high & 1;
}

const FlagsCodec kickFlags { encodeKickFlags, decodeKickFlags };

// Factory values indexed by the parameter enum, handed to setAllInOrder by init.
constexpr std::array<std::uint8_t, Kick::parameterCount> defaults { 238, 30, 0, 150, 0, 32, 32, 255, 0, 255, 1 };
} // namespace

const VoiceDescription& Kick::description()
{
    using P = BlockPosition;
    static const VoiceDescription kick {
        propIdListKick,
        { PELMORO_KICK_PARAMETERS (PELMORO_PARAMETER_INFO) },
        { P::plain (tune), P::plain (pitch), P::plain (decay), P::plain (harmonics), P::plain (pulse),
          P::plain (noise), P::plain (attack), P::packed (kickFlags, { velocity, pitchScale, eq }), P::plain (level) },
        { tune, pitch, decay, harmonics, pulse, noise, attack, eq, pitchScale, velocity, level }
    };
    return kick;
}

Kick::Kick() : TableDrivenInstrument (description(), dataNodeIDs::kick) {}

Kick::Kick (std::uint8_t variationNumber, bool isReadOnly)
    : TableDrivenInstrument (description(), dataNodeIDs::kick, variationNumber, isReadOnly)
{
    // A new variation starts from the factory defaults.
    init();
}

juce::String Kick::getType() const { return "kick"; }

void Kick::init() { setAllInOrder (defaults.data()); }

const sysex::VoiceRegion& Kick::getVoiceRegion() const { return std::get<0> (sysex::voiceRegions); }

// With the pitch scale on, the pitch knob only offers semitone steps, so a
// stored pitch between two steps is compared as the step it shows on.
void Kick::snapForComparison (int index, std::uint8_t&, std::uint8_t& reference) const
{
    if (index == pitch && getPitchScale())
        reference = static_cast<std::uint8_t> (snapToNearestEntry (reference, valueListKickPitchSemitone));
}
} // namespace instruments
