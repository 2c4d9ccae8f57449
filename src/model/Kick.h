/*
 * Declares the kick voice on the table-driven base, with eleven parameters (pitch scale and
 * velocity as bools) named once in the macro that yields its enum and accessors.
 */
#pragma once

#include "model/TableDrivenInstrument.h"

// name, accessor stem, value type; in parameter order.
#define PELMORO_KICK_PARAMETERS(X)      \
    X (tune, Tune, Byte)                \
    X (pitch, Pitch, Byte)              \
    X (pitchScale, PitchScale, Bool)    \
    X (decay, Decay, Byte)              \
    X (harmonics, Harmonics, Byte)      \
    X (pulse, Pulse, Byte)              \
    X (noise, Noise, Byte)              \
    X (attack, Attack, Byte)            \
    X (eq, EQ, Byte)                    \
    X (level, Level, Byte)              \
    X (velocity, Velocity, Bool)

namespace instruments
{
class Kick final : public TableDrivenInstrument
{
public:
    enum Parameter : int { PELMORO_KICK_PARAMETERS (PELMORO_PARAMETER_INDEX) parameterCount };

    Kick();
    Kick (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    void init() override;
    const sysex::VoiceRegion& getVoiceRegion() const override;

    PELMORO_KICK_PARAMETERS (PELMORO_PARAMETER_ACCESSORS)

    static const VoiceDescription& description();

private:
    // Called while a parameter's edited and stored values are compared. Kick changes only the
    // stored side of pitch, and only while the pitch scale is on.
    void snapForComparison (int index, std::uint8_t& edited, std::uint8_t& reference) const override;
};
} // namespace instruments
