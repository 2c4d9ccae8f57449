#include "model/LFOs.h"

#include "model/NearestEntry.h"

namespace instruments
{
namespace
{
// lfo2Destination in the upper bits, lfo1Destination in the lower four.
std::uint8_t encodeDestinations (const std::uint8_t* v)
{
    return static_cast<std::uint8_t> ((v[LFOs::lfo2Destination] << 4) + v[LFOs::lfo1Destination]);
}

void decodeDestinations (std::uint8_t high, std::uint8_t low, std::uint8_t* v)
{
    v[LFOs::lfo1Destination] = low & 0x0F;
    v[LFOs::lfo2Destination] = (low >> 4) & 7;

    // A set high byte means both LFOs would drive one target: LFO 2 is moved
    // to another target and silenced.
    if (high != 0)
    {
        const auto first = v[LFOs::lfo1Destination];
        v[LFOs::lfo2Destination] = static_cast<std::uint8_t> (first < 3 ? first + 1 : 1);
        v[LFOs::lfo2Intensity] = 0;
    }
}

// lfo2Sync | 0 | lfo2Waveform (2 bits) | lfo1Sync | 0 | lfo1Waveform (2 bits)
std::uint8_t encodeWaveforms (const std::uint8_t* v)
{
    return static_cast<std::uint8_t> ((v[LFOs::lfo2Sync] ? 0x80 : 0) + (v[LFOs::lfo2Waveform] << 4)
                                      + (v[LFOs::lfo1Sync] ? 8 : 0) + v[LFOs::lfo1Waveform]);
}

void decodeWaveforms (std::uint8_t high, std::uint8_t low, std::uint8_t* v)
{
    v[LFOs::lfo1Waveform] = low & 3;
    v[LFOs::lfo1Sync] = (low >> 3) & 1;
    v[LFOs::lfo2Waveform] = (low >> 4) & 3;
    v[LFOs::lfo2Sync] = high & 1;
}

const FlagsCodec destinations { encodeDestinations, decodeDestinations };
const FlagsCodec waveforms { encodeWaveforms, decodeWaveforms };

constexpr std::array<std::uint8_t, LFOs::parameterCount> defaults {};
} // namespace

const VoiceDescription& LFOs::description()
{
    using P = BlockPosition;
    static const VoiceDescription lfos {
        propIdListLFOs,
        { PELMORO_LFOS_PARAMETERS (PELMORO_PARAMETER_INFO) },
        { P::plain (lfo1Intensity), P::plain (lfo1Rate), P::plain (lfo2Intensity), P::plain (lfo2Rate),
          P::packed (destinations, { lfo1Destination, lfo2Destination }),
          P::packed (waveforms, { lfo1Waveform, lfo1Sync, lfo2Waveform, lfo2Sync }) },
        { lfo1Intensity, lfo1Rate, lfo2Intensity, lfo2Rate, lfo1Destination, lfo2Destination,
          lfo1Waveform, lfo1Sync, lfo2Waveform, lfo2Sync }
    };
    return lfos;
}

LFOs::LFOs() : TableDrivenInstrument (description(), dataNodeIDs::lfo) {}

LFOs::LFOs (std::uint8_t variationNumber, bool isReadOnly)
    : TableDrivenInstrument (description(), dataNodeIDs::lfo, variationNumber, isReadOnly)
{
    init();
}

juce::String LFOs::getType() const { return "lfo"; }

void LFOs::init() { setAllInOrder (defaults.data()); }

const sysex::VoiceRegion& LFOs::getVoiceRegion() const { return std::get<9> (sysex::voiceRegions); }

// The machine has four waveforms: both sides of the comparison are taken as
// the waveform they select, and nothing above 3 is ever kept.
void LFOs::snapForComparison (int index, std::uint8_t& edited, std::uint8_t& reference) const
{
    if (index == lfo1Waveform || index == lfo2Waveform)
    {
        edited = static_cast<std::uint8_t> (snapToNearestEntry (edited, valueListLFOsWaveform));
        reference = static_cast<std::uint8_t> (snapToNearestEntry (reference, valueListLFOsWaveform));
    }
}
} // namespace instruments
