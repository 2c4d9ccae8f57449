/*
 * Declares the hi-hat voice on the table-driven base. Its fifteen parameters are named once in the
 * macro below, and that single list yields both the enum indexes and the named accessors, so
 * moving an entry shifts every index after it.
 */
#pragma once

#include "model/TableDrivenInstrument.h"

// name, accessor stem, value type; in parameter order.
#define PELMORO_HIHAT_PARAMETERS(X)                 \
    X (tune, Tune, Byte)                            \
    X (chAttack, CHAttack, Byte)                    \
    X (chPeaktime, CHPeaktime, Byte)                \
    X (chDecay, CHDecay, Byte)                      \
    X (ohAttack, OHAttack, Byte)                    \
    X (ohPeaktime, OHPeaktime, Byte)                \
    X (ohDecay, OHDecay, Byte)                      \
    X (sample, Sample, Byte)                        \
    X (reverse, Reverse, Bool)                      \
    X (source, Source, Byte)                        \
    X (filterHPCutoff, FilterHPCutoff, Byte)        \
    X (filterLPCutoff, FilterLPCutoff, Byte)        \
    X (filterResonance, FilterResonance, Byte)      \
    X (level, Level, Byte)                          \
    X (velocity, Velocity, Bool)

namespace instruments
{
class HiHat final : public TableDrivenInstrument
{
public:
    // Enumerators follow the macro order, so parameterCount is 15 and each value is the index used
    // by getParameter, setParameter and the dirty bits.
    enum Parameter : int { PELMORO_HIHAT_PARAMETERS (PELMORO_PARAMETER_INDEX) parameterCount };

    // Builds a working copy with no node, as makeWorkingCopy does.
    HiHat();
    HiHat (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    void init() override;
    const sysex::VoiceRegion& getVoiceRegion() const override;

    PELMORO_HIHAT_PARAMETERS (PELMORO_PARAMETER_ACCESSORS)

    static const VoiceDescription& description();
};
} // namespace instruments
