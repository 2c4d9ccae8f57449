/*
 * Declares the snare voice, a final table-driven instrument whose parameter list macro fixes each
 * parameter's name, accessor stem and value kind in one order. The variation constructor loads the
 * snare defaults through init; the default constructor builds only a working copy.
 */
#pragma once

#include "model/TableDrivenInstrument.h"

// name, accessor stem, value type; in parameter order.
#define PELMORO_SNARE_PARAMETERS(X)     \
    X (tune, Tune, Byte)                \
    X (snappy, Snappy, Byte)            \
    X (decay, Decay, Byte)              \
    X (detune, Detune, Byte)            \
    X (noiseTune, NoiseTune, Byte)      \
    X (level, Level, Byte)              \
    X (velocity, Velocity, Bool)

namespace instruments
{
class Snare final : public TableDrivenInstrument
{
public:
    enum Parameter : int { PELMORO_SNARE_PARAMETERS (PELMORO_PARAMETER_INDEX) parameterCount };

    Snare();
    Snare (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    void init() override;
    const sysex::VoiceRegion& getVoiceRegion() const override;

    PELMORO_SNARE_PARAMETERS (PELMORO_PARAMETER_ACCESSORS)

    static const VoiceDescription& description();
};
} // namespace instruments
