#pragma once

// The 8-bit values in which the machine packs several small parameters of a
// voice. A parameter message for any one of these parameters carries the
// whole value, computed from all the parameters that share it.
//
// Arithmetic is on 8 bits and the small fields are added into the constant
// bits, as the machine's own format does; inside the controls' ranges every
// field lands in its bits, and a value outside them carries exactly as the
// machine's format would.

#include <cstdint>

namespace sysex::flags
{
using Byte = std::uint8_t;

constexpr Byte byte (int v) noexcept { return static_cast<Byte> (v & 0xFF); }

// Kick, position 7: velocity, pitch scale, constant bit 5, eq in bits 2-0.
constexpr Byte kick (bool velocity, bool pitchScale, Byte eq) noexcept
{
    return byte ((velocity ? 0x80 : 0) + (pitchScale ? 0x40 : 0) + 0x20 + eq);
}

// Snare, position 3: velocity, constant bit 6, the upper 4 bits of detune.
constexpr Byte snare (bool velocity, Byte detune) noexcept
{
    return byte ((velocity ? 0x80 : 0) + 0x40 + (detune >> 4));
}

// Low and high tom, position 1: constant bit 7, velocity, the upper 6 bits of decay.
constexpr Byte tom (bool velocity, Byte decay) noexcept
{
    return byte (0x80 + (velocity ? 0x40 : 0) + (decay >> 2));
}

// Hi-hat source in bits 4-3 plus the constant bit 2: source 0, 1, 2 give the
// patterns 10, 11, 01; anything else gives 00.
constexpr Byte hiHatSourceCode (Byte source) noexcept
{
    switch (source)
    {
        case 0: return 0x14;
        case 1: return 0x1C;
        case 2: return 0x0C;
        default: return 0x04;
    }
}

// Hi-hat, position 7: velocity, reverse, source bits, constant bit 2, sample set.
constexpr Byte hiHat (bool velocity, bool reverse, Byte source, Byte sample) noexcept
{
    return byte ((velocity ? 0x80 : 0) + (reverse ? 0x40 : 0) + hiHatSourceCode (source) + sample);
}

// Clap, rimshot, crash and ride, position 4: velocity, reverse, constant bit 2, sample set.
constexpr Byte sample (bool velocity, bool reverse, Byte sampleSet) noexcept
{
    return byte ((velocity ? 0x80 : 0) + (reverse ? 0x40 : 0) + 0x04 + sampleSet);
}

// LFO pair, position 4: LFO 2's destination in the upper half, LFO 1's in the lower.
constexpr Byte lfoDestinations (Byte lfo1Destination, Byte lfo2Destination) noexcept
{
    return byte ((lfo2Destination << 4) + lfo1Destination);
}

// LFO pair, position 5: LFO 2 sync, LFO 2 waveform in bits 5-4, LFO 1 sync
// in bit 3, LFO 1 waveform in bits 1-0.
constexpr Byte lfoWaveforms (Byte lfo1Waveform, bool lfo1Sync, Byte lfo2Waveform, bool lfo2Sync) noexcept
{
    return byte ((lfo2Sync ? 0x80 : 0) + (lfo2Waveform << 4) + (lfo1Sync ? 0x08 : 0) + lfo1Waveform);
}
} // namespace sysex::flags
