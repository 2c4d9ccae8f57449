/*
 * Declares the tom voices from one parameter list: the X-macro below expands into the index enum,
 * the typed accessors and, in Tom.cpp, the table entries, so all three keep the same order. Tom
 * holds the shared table; TomLo and TomHi differ only in node, type and region.
 */
#pragma once

#include "model/TableDrivenInstrument.h"

// name, accessor stem, value type; in parameter order.
#define PELMORO_TOM_PARAMETERS(X)       \
    X (tune, Tune, Byte)                \
    X (decay, Decay, Byte)              \
    X (level, Level, Byte)              \
    X (velocity, Velocity, Bool)

namespace instruments
{
// What the low and the high tom share: everything but their memory region
// and names.
class Tom : public TableDrivenInstrument
{
public:
    // Expands to tune = 0, decay = 1, level = 2, velocity = 3, then parameterCount = 4, which
    // sizes the defaults array.
    enum Parameter : int { PELMORO_TOM_PARAMETERS (PELMORO_PARAMETER_INDEX) parameterCount };

    void init() override;

    PELMORO_TOM_PARAMETERS (PELMORO_PARAMETER_ACCESSORS)

    static const VoiceDescription& description();

protected:
    // Protected, so only the two concrete toms construct or copy one.
    Tom (const juce::Identifier& nodeTypeToUse, std::uint8_t variationNumber, bool isReadOnly);
    explicit Tom (const juce::Identifier& nodeTypeToUse);

    Tom (const Tom&) = default;
    Tom (Tom&&) = default;
    Tom& operator= (const Tom&) = default;
    Tom& operator= (Tom&&) = default;
};

class TomLo final : public Tom
{
public:
    TomLo();
    TomLo (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    const sysex::VoiceRegion& getVoiceRegion() const override;
};

class TomHi final : public Tom
{
public:
    TomHi();
    TomHi (std::uint8_t variationNumber, bool isReadOnly);

    juce::String getType() const override;
    const sysex::VoiceRegion& getVoiceRegion() const override;
};
} // namespace instruments
