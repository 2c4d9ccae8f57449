#pragma once

// The machinery shared by every voice class. A voice is described once by a
// table (VoiceDescription): its parameters in parameter order with their
// value types, its device value block position by position, and the order in
// which a value block import sets the parameters. Accessors, init, load,
// save, copy, dirty queries and the value block all follow that table, so
// the ten voice classes only add their defaults, their names and the few
// setters that snap.

#include "model/Instrument.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace instruments
{
enum class ValueKind : std::uint8_t
{
    Byte, // 0 to 255, stored as an integer attribute
    Bool  // stored as a boolean attribute; held as 0 or 1
};

struct ParameterInfo
{
    const juce::Identifier& id;
    ValueKind kind;
};

// Packs several small parameters into one 8-bit value of the value block and
// back. Both work on an array of parameter values indexed by parameter.
struct FlagsCodec
{
    std::uint8_t (*encode) (const std::uint8_t* values);
    // high and low are the two bytes of the received pair.
    void (*decode) (std::uint8_t high, std::uint8_t low, std::uint8_t* values);
};

// One position of the value block: either one parameter carried unchanged,
// or a flags value packing `members`.
struct BlockPosition
{
    int parameter = -1;
    const FlagsCodec* flags = nullptr;
    std::vector<int> members;

    static BlockPosition plain (int parameterIndex) { return { parameterIndex, nullptr, {} }; }
    static BlockPosition packed (const FlagsCodec& codec, std::initializer_list<int> packedParameters)
    {
        return { -1, &codec, packedParameters };
    }
};

struct VoiceDescription
{
    const std::vector<juce::Identifier>& parameterOrder; // shared order, see Constants.h
    std::vector<ParameterInfo> parameters;               // the same order, with value types
    std::vector<BlockPosition> valueBlock;               // in position order
    std::vector<int> importOrder;                        // every parameter once

    int parameterCount() const noexcept { return (int) parameters.size(); }

    // Position of the value block that carries a parameter, or -1.
    int positionOf (int parameterIndex) const noexcept;

    // Whether the table holds together: names match the shared parameter
    // order, every parameter sits in exactly one block position and is set
    // exactly once by an import.
    bool isConsistent() const;
};

inline constexpr int maxParameterCount = 15;

class TableDrivenInstrument : public Instrument
{
public:
    using Instrument::importDataFromSysex;

    void load (juce::ValueTree* source) override;
    void save (juce::ValueTree* target) override;
    void importDataFromSysex (const std::uint8_t* block) override;
    void copyDataFrom (const Instrument& other) override;
    bool isDirty() const override;
    bool isDirty (int index) const override;
    juce::Identifier getPropId (int index) const override;
    void exportDataToSysex (std::vector<std::uint8_t>* out) const override;
    std::uint16_t getSysExAddress (std::uint8_t index) const override;
    int getParameterCount() const override;

    std::uint8_t getParameter (int index) const override;
    void setParameter (int index, std::uint8_t value) override;
    void resetParameter (int index) override;

    std::uint8_t getStoredValue (int index) const override;

    // The value block position carrying a parameter (-1 out of range), and
    // the 8-bit value that position carries for the current edited values
    // (0 out of range): what a single-parameter device message sends.
    int getValueBlockPosition (int parameterIndex) const noexcept;
    std::uint8_t getValueBlockValue (int position) const;

    const VoiceDescription& getDescription() const noexcept { return *table; }

protected:
    TableDrivenInstrument (const VoiceDescription& voice, const juce::Identifier& nodeTypeToUse,
                           std::uint8_t variationNumber, bool isReadOnly);
    TableDrivenInstrument (const VoiceDescription& voice, const juce::Identifier& nodeTypeToUse);

    TableDrivenInstrument (const TableDrivenInstrument&) = default;
    TableDrivenInstrument (TableDrivenInstrument&&) = default;
    TableDrivenInstrument& operator= (const TableDrivenInstrument&) = default;
    TableDrivenInstrument& operator= (TableDrivenInstrument&&) = default;

    // Sets every parameter, in parameter order, by the setter rule;
    // `newValues` holds one value per parameter.
    void setAllInOrder (const std::uint8_t* newValues);

    // The setter rule: store the edited value, then mark the parameter dirty
    // exactly when it differs from its stored value.
    void applySetterRule (int index, std::uint8_t value);

    std::uint8_t valueAt (int index) const noexcept { return values[(std::size_t) index]; }

    // Lets a voice snap the edited value and/or the stored reference before
    // they are compared (kick pitch, LFO waveforms). Does nothing by default.
    virtual void snapForComparison (int index, std::uint8_t& edited, std::uint8_t& reference) const;

private:
    bool isValidIndex (int index) const noexcept { return index >= 0 && index < table->parameterCount(); }
    std::uint8_t readValue (const juce::ValueTree& node, int index) const;
    std::uint32_t usedBitsMask() const noexcept { return (1u << table->parameterCount()) - 1u; }

    const VoiceDescription* table;
    std::array<std::uint8_t, maxParameterCount> values {};
};
} // namespace instruments

//==============================================================================
// Each voice lists its parameters once, in parameter order, as
//     X (name, Stem, Kind)
// where name is both the attribute (instruments::propIDs::name) and the index
// constant, Stem names the accessors get<Stem>, set<Stem> and reset<Stem>, and
// Kind is Byte or Bool. These helpers turn such a list into the index enum,
// the accessors and the table entries.

#define PELMORO_PARAMETER_INDEX(name, Stem, Kind) name,

#define PELMORO_PARAMETER_INFO(name, Stem, Kind) { ::instruments::propIDs::name, ::instruments::ValueKind::Kind },

#define PELMORO_PARAMETER_ACCESSORS(name, Stem, Kind) PELMORO_ACCESSORS_##Kind (name, Stem)

#define PELMORO_ACCESSORS_Byte(name, Stem)                                       \
    std::uint8_t get##Stem() const noexcept { return valueAt (name); }           \
    void set##Stem (std::uint8_t value) { applySetterRule (name, value); }       \
    void reset##Stem() { applySetterRule (name, getStoredValue (name)); }

#define PELMORO_ACCESSORS_Bool(name, Stem)                                       \
    bool get##Stem() const noexcept { return valueAt (name) != 0; }              \
    void set##Stem (bool value) { applySetterRule (name, value ? 1 : 0); }       \
    void reset##Stem() { applySetterRule (name, getStoredValue (name)); }
