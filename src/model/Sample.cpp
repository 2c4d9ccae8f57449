/*
 * Defines the sample-playback voice table and the four voices built on it, which differ only in
 * node type, type name, memory region and default values. Sample::description maps the eight
 * parameters onto a six-position value block, folding velocity, reverse and sample into one packed
 * flags byte. The constructors that take a variation number call init, which pushes the voice's
 * defaults through setAllInOrder. The constructors without one leave the working copy as the base
 * class sets it up.
 */
#include "model/Sample.h"

namespace instruments
{
namespace
{
// velocity | reverse | 0 0 0 | 1 | sample (2 bits)
std::uint8_t encodeSampleFlags (const std::uint8_t* v)
{
    // Bit 2 is always set and the decoder never reads it. Example: velocity on, reverse off,
    // sample 2 gives 0x80 + 0x04 + 2 = 0x86.
    return static_cast<std::uint8_t> ((v[Sample::velocity] ? 0x80 : 0) + (v[Sample::reverse] ? 0x40 : 0) + 0x04 + v[Sample::sample]);
}

// Takes the byte split into a high part holding bit 7 and a low part holding bits 0 to 6. So 0x86
// arrives as high 1, low 0x06 and decodes to sample 2, reverse 0, velocity 1.
void decodeSampleFlags (std::uint8_t high, std::uint8_t low, std::uint8_t* v)
{
    v[Sample::sample] = low & 3;
    v[Sample::reverse] = (low >> 6) & 1;
    v[Sample::velocity] = high & 1;
}

const FlagsCodec sampleFlags { encodeSampleFlags, decodeSampleFlags };

// tune, attack, peaktime, decay, sample, reverse, level, velocity
constexpr std::array<std::uint8_t, Sample::parameterCount> clapDefaults { 110, 1, 1, 128, 0, 0, 255, 1 };
// Values are in parameter order, which setAllInOrder relies on; the rimshot's are the same as the
// clap's.
constexpr std::array<std::uint8_t, Sample::parameterCount> rimshotDefaults { 110, 1, 1, 128, 0, 0, 255, 1 };
constexpr std::array<std::uint8_t, Sample::parameterCount> crashDefaults { 100, 1, 30, 128, 0, 0, 255, 1 };
constexpr std::array<std::uint8_t, Sample::parameterCount> rideDefaults { 100, 1, 10, 128, 0, 0, 255, 1 };
} // namespace

const VoiceDescription& Sample::description()
{
    using P = BlockPosition;
    // Built once, on the first call, and shared by all four voices. The last list is the order in
    // which importDataFromSysex applies decoded values, after every block position has been
    // decoded.
    static const VoiceDescription sampleVoice {
        propIdListSample,
        { PELMORO_SAMPLE_PARAMETERS (PELMORO_PARAMETER_INFO) },
        { P::plain (tune), P::plain (attack), P::plain (peaktime), P::plain (decay),
          P::packed (sampleFlags, { velocity, reverse, sample }), P::plain (level) },
        { tune, attack, peaktime, decay, sample, reverse, velocity, level }
    };
    return sampleVoice;
}

Sample::Sample (const juce::Identifier& nodeTypeToUse, std::uint8_t variationNumber, bool isReadOnly)
    : TableDrivenInstrument (description(), nodeTypeToUse, variationNumber, isReadOnly)
{
}

Sample::Sample (const juce::Identifier& nodeTypeToUse) : TableDrivenInstrument (description(), nodeTypeToUse) {}

//==============================================================================
Clap::Clap() : Sample (dataNodeIDs::clap) {}
// Only this constructor loads the clap defaults; the default constructor leaves the working copy
// as the base class sets it.
Clap::Clap (std::uint8_t variationNumber, bool isReadOnly) : Sample (dataNodeIDs::clap, variationNumber, isReadOnly) { init(); }
juce::String Clap::getType() const { return "clap"; }
void Clap::init() { setAllInOrder (clapDefaults.data()); }
const sysex::VoiceRegion& Clap::getVoiceRegion() const { return std::get<5> (sysex::voiceRegions); }

//==============================================================================
Rimshot::Rimshot() : Sample (dataNodeIDs::rimshot) {}
Rimshot::Rimshot (std::uint8_t variationNumber, bool isReadOnly) : Sample (dataNodeIDs::rimshot, variationNumber, isReadOnly) { init(); }
juce::String Rimshot::getType() const { return "rim"; }
void Rimshot::init() { setAllInOrder (rimshotDefaults.data()); }
const sysex::VoiceRegion& Rimshot::getVoiceRegion() const { return std::get<6> (sysex::voiceRegions); }

//==============================================================================
Crash::Crash() : Sample (dataNodeIDs::crash) {}
Crash::Crash (std::uint8_t variationNumber, bool isReadOnly) : Sample (dataNodeIDs::crash, variationNumber, isReadOnly) { init(); }
juce::String Crash::getType() const { return "crash"; }
void Crash::init() { setAllInOrder (crashDefaults.data()); }
const sysex::VoiceRegion& Crash::getVoiceRegion() const { return std::get<7> (sysex::voiceRegions); }

//==============================================================================
Ride::Ride() : Sample (dataNodeIDs::ride) {}
Ride::Ride (std::uint8_t variationNumber, bool isReadOnly) : Sample (dataNodeIDs::ride, variationNumber, isReadOnly) { init(); }
juce::String Ride::getType() const { return "ride"; }
void Ride::init() { setAllInOrder (rideDefaults.data()); }
const sysex::VoiceRegion& Ride::getVoiceRegion() const { return std::get<8> (sysex::voiceRegions); }
} // namespace instruments
