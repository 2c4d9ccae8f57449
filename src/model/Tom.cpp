/*
 * Builds the table shared by the low and high tom: four parameters over a three-byte value block
 * whose middle byte packs velocity and decay through the flags codec here. The base class drives
 * load, save, import and export from that table, and each voice adds only its node, type string
 * and memory region.
 */
#include "model/Tom.h"

namespace instruments
{
namespace
{
// 1 | velocity | decay's upper 6 bits. Decay moves in steps of 4.
std::uint8_t encodeTomFlags (const std::uint8_t* v)
{
    // Example with the defaults: 0x80 + 0x40 + (252 >> 2 = 0x3F) gives 0xFF; decay 253 to 255
    // encodes the same as 252.
    return static_cast<std::uint8_t> (0x80 + (v[Tom::velocity] ? 0x40 : 0) + (v[Tom::decay] >> 2));
}

void decodeTomFlags (std::uint8_t, std::uint8_t low, std::uint8_t* v)
{
    // The cast drops bits 6 and 7, so low 0xC5 gives 0x314 truncated to decay 0x14 = 20, and
    // velocity 1; the high byte is ignored.
    v[Tom::decay] = static_cast<std::uint8_t> (low * 4);
    v[Tom::velocity] = (low >> 6) & 1;
}

const FlagsCodec tomFlags { encodeTomFlags, decodeTomFlags };

// Decay 252 is a multiple of 4, so it passes through the flags byte unchanged.
constexpr std::array<std::uint8_t, Tom::parameterCount> defaults { 127, 252, 255, 1 };
} // namespace

const VoiceDescription& Tom::description()
{
    using P = BlockPosition;
    static const VoiceDescription tom {
        propIdListTom,
        { PELMORO_TOM_PARAMETERS (PELMORO_PARAMETER_INFO) },
        { P::plain (tune), P::packed (tomFlags, { velocity, decay }), P::plain (level) },
        { tune, decay, velocity, level }
    };
    return tom;
}

Tom::Tom (const juce::Identifier& nodeTypeToUse, std::uint8_t variationNumber, bool isReadOnly)
    : TableDrivenInstrument (description(), nodeTypeToUse, variationNumber, isReadOnly)
{
}

Tom::Tom (const juce::Identifier& nodeTypeToUse) : TableDrivenInstrument (description(), nodeTypeToUse) {}

void Tom::init() { setAllInOrder (defaults.data()); }

//==============================================================================
TomLo::TomLo() : Tom (dataNodeIDs::tomLo) {}

TomLo::TomLo (std::uint8_t variationNumber, bool isReadOnly) : Tom (dataNodeIDs::tomLo, variationNumber, isReadOnly)
{
    // Only this constructor fills the defaults; the default constructor does not call init.
    init();
}

juce::String TomLo::getType() const { return "tomlo"; }

const sysex::VoiceRegion& TomLo::getVoiceRegion() const { return std::get<2> (sysex::voiceRegions); }

//==============================================================================
TomHi::TomHi() : Tom (dataNodeIDs::tomHi) {}

TomHi::TomHi (std::uint8_t variationNumber, bool isReadOnly) : Tom (dataNodeIDs::tomHi, variationNumber, isReadOnly)
{
    init();
}

juce::String TomHi::getType() const { return "tomhi"; }

const sysex::VoiceRegion& TomHi::getVoiceRegion() const { return std::get<3> (sysex::voiceRegions); }
} // namespace instruments
