/*
 * Declares the LFO voice on the table-driven base. It has ten parameters, five per LFO in the same
 * order with sync as a bool, named once in the macro that yields the enum indexes and accessors.
 */
#pragma once

#include "model/TableDrivenInstrument.h"

// name, accessor stem, value type; in parameter order.
#define PELMORO_LFOS_PARAMETERS(X)                  \
    X (lfo1Waveform, LFO1Waveform, Byte)            \
    X (lfo1Destination, LFO1Destination, Byte)      \
    X (lfo1Intensity, LFO1Intensity, Byte)          \
    X (lfo1Rate, LFO1Rate, Byte)                    \
    X (lfo1Sync, LFO1Sync, Bool)                    \
    X (lfo2Waveform, LFO2Waveform, Byte)            \
    X (lfo2Destination, LFO2Destination, Byte)      \
    X (lfo2Intensity, LFO2Intensity, Byte)          \
    X (lfo2Rate, LFO2Rate, Byte)                    \
    X (lfo2Sync, LFO2Sync, Bool)

namespace instruments
{
// The machine's two LFOs, kept and sent as one voice.
class LFOs final : public TableDrivenInstrument
{
public:
    // The lfo1 parameters take indexes 0 to 4, and the lfo2 parameters take 5 to 9.
    enum Parameter : int { PELMORO_LFOS_PARAMETERS (PELMORO_PARAMETER_INDEX) parameterCount };

    LFOs();
    LFOs (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    void init() override;
    const sysex::VoiceRegion& getVoiceRegion() const override;

    PELMORO_LFOS_PARAMETERS (PELMORO_PARAMETER_ACCESSORS)

    static const VoiceDescription& description();

private:
    // Unlike Kick's hook, this one snaps both the edited and the stored value of either waveform.
    void snapForComparison (int index, std::uint8_t& edited, std::uint8_t& reference) const override;
};
} // namespace instruments
