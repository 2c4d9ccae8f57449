#pragma once

// The common part of every instrument variation: which voice it belongs to,
// its number, the node that holds its stored values, and its dirty bits.
// Edited values live in the voice classes (see Instruments.h).

#include "model/Constants.h"
#include "model/DeviceLayout.h"
#include "model/VariationList.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace instruments
{
class Instrument
{
public:
    virtual ~Instrument() = default;

    // Lower-case voice name used for instrument file names ("rim", "tomlo", ...).
    virtual juce::String getType() const = 0;

    // Factory defaults into the edited values; the node is not written.
    virtual void init() = 0;

    // Edited values from a node's attributes; null means the own node.
    virtual void load (juce::ValueTree* source) = 0;

    // Edited values into a node. Null means the own node: they become the
    // stored values and every dirty bit clears. Into another node the bits
    // stay as they are.
    virtual void save (juce::ValueTree* target) = 0;

    // Decodes a device value block into the edited values. Reads exactly
    // getValueBlockBytes() bytes: prefer the overload with a size below.
    virtual void importDataFromSysex (const std::uint8_t* block) = 0;

    // Edited values from another variation of the same voice class (the two
    // toms count as one class, so do clap, rimshot, crash and ride). Another
    // voice is ignored.
    virtual void copyDataFrom (const Instrument& other) = 0;

    virtual bool isDirty() const = 0;
    virtual bool isDirty (int index) const = 0;

    // Attribute name of parameter `index`; invalid for an index out of range.
    virtual juce::Identifier getPropId (int index) const = 0;

    // Appends the device value block made from the edited values.
    virtual void exportDataToSysex (std::vector<std::uint8_t>* out) const = 0;

    // Device address of value `index` of this variation.
    virtual std::uint16_t getSysExAddress (std::uint8_t index) const = 0;

    // This voice's region of the machine's instrument memory.
    virtual const sysex::VoiceRegion& getVoiceRegion() const = 0;

    // Number of parameters (and of dirty bits in use).
    virtual int getParameterCount() const = 0;

    // Parameter `index` (in parameter order) through the same rules as its
    // named get, set and reset accessors; a bool reads as 0 or 1 and any
    // non-zero byte sets it. An index out of range reads 0 and changes nothing.
    virtual std::uint8_t getParameter (int index) const = 0;
    virtual void setParameter (int index, std::uint8_t value) = 0;
    virtual void resetParameter (int index) = 0;

    // Stored value of parameter `index` as the dirty rule reads it from the
    // own node: the low 8 bits of its integer, or 0/1; missing reads 0.
    virtual std::uint8_t getStoredValue (int index) const = 0;

    // Bytes of one value block: two per value.
    std::size_t getValueBlockBytes() const { return 2u * getVoiceRegion().stride; }

    // Checked import: does nothing and returns false unless `size` bytes at
    // `block` hold a whole value block.
    bool importDataFromSysex (const std::uint8_t* block, std::size_t size);

    juce::Identifier nodeType;
    std::uint8_t variation = 0;
    juce::ValueTree tree;
    bool readOnly = false;

    // Bit i set while parameter i's edited value differs from its stored one.
    std::uint32_t dirtyBits = 0;

protected:
    // A variation with a fresh node of its own holding only "var".
    Instrument (const juce::Identifier& nodeTypeToUse, std::uint8_t variationNumber, bool isReadOnly);

    // A working copy: node type only, no node.
    explicit Instrument (const juce::Identifier& nodeTypeToUse);

    // Copies share the node. Only the concrete voice classes copy publicly,
    // so a variation can never be sliced into another voice's object; see
    // assignVariation in Instruments.h.
    Instrument (const Instrument&) = default;
    Instrument (Instrument&&) = default;
    Instrument& operator= (const Instrument&) = default;
    Instrument& operator= (Instrument&&) = default;
};
} // namespace instruments
