/*
 * Declares the sample-playback voice base and its four final voices, all run by the one table that
 * Sample::description returns. The parameter list macro fixes each parameter's name, accessor stem
 * and value kind in one order. The enum and the accessors are generated from it, so that order is
 * the one every defaults table and setAllInOrder use. Sample's constructors and its copy and move
 * operations are protected, so only the four voices create or copy one.
 */
#pragma once

#include "model/TableDrivenInstrument.h"

// name, accessor stem, value type; in parameter order.
#define PELMORO_SAMPLE_PARAMETERS(X)    \
    X (tune, Tune, Byte)                \
    X (attack, Attack, Byte)            \
    X (peaktime, Peaktime, Byte)        \
    X (decay, Decay, Byte)              \
    X (sample, Sample, Byte)            \
    X (reverse, Reverse, Bool)          \
    X (level, Level, Byte)              \
    X (velocity, Velocity, Bool)

namespace instruments
{
// What the four sample-playback voices share: everything but their memory
// region, names and defaults.
class Sample : public TableDrivenInstrument
{
public:
    // parameterCount comes last in the enum and sizes the Defaults arrays, so a parameter added to
    // the list changes every voice's table length.
    enum Parameter : int { PELMORO_SAMPLE_PARAMETERS (PELMORO_PARAMETER_INDEX) parameterCount };

    PELMORO_SAMPLE_PARAMETERS (PELMORO_PARAMETER_ACCESSORS)

    static const VoiceDescription& description();

protected:
    using Defaults = std::array<std::uint8_t, parameterCount>;

    // Used by the voices' variation constructors, which then call init to apply their own
    // defaults.
    Sample (const juce::Identifier& nodeTypeToUse, std::uint8_t variationNumber, bool isReadOnly);
    // Used by the voices' default constructors, which build a working copy and apply no defaults.
    explicit Sample (const juce::Identifier& nodeTypeToUse);

    Sample (const Sample&) = default;
    Sample (Sample&&) = default;
    Sample& operator= (const Sample&) = default;
    Sample& operator= (Sample&&) = default;
};

class Clap final : public Sample
{
public:
    Clap();
    Clap (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    void init() override;
    const sysex::VoiceRegion& getVoiceRegion() const override;
};

class Rimshot final : public Sample
{
public:
    Rimshot();
    Rimshot (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    void init() override;
    const sysex::VoiceRegion& getVoiceRegion() const override;
};

class Crash final : public Sample
{
public:
    Crash();
    Crash (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    void init() override;
    const sysex::VoiceRegion& getVoiceRegion() const override;
};

class Ride final : public Sample
{
public:
    Ride();
    Ride (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    void init() override;
    const sysex::VoiceRegion& getVoiceRegion() const override;
};
} // namespace instruments
