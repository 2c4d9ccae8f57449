/*
 * Runs an instrument from a VoiceDescription table, which lists the parameters, where they sit in
 * the sysex value block and the order an import applies them in. Each instrument keeps working
 * values beside its ValueTree node. Every change goes through applySetterRule, which compares the
 * new value with the node's stored one and sets or clears that parameter's dirty bit. load and
 * copyDataFrom fill the working values and save writes them to a node. The export and import
 * methods turn them into and back from 14-bit values, one per block position.
 */
#include "model/TableDrivenInstrument.h"

#include <algorithm>

namespace instruments
{
//==============================================================================
int VoiceDescription::positionOf (int parameterIndex) const noexcept
{
    // A linear scan in which a packed entry matches any of its members, so both members of the
    // snare's flags byte give the same position.
    for (std::size_t position = 0; position < valueBlock.size(); ++position)
    {
        const auto& entry = valueBlock[position];

        if (entry.flags == nullptr ? entry.parameter == parameterIndex
                                   : std::find (entry.members.begin(), entry.members.end(), parameterIndex) != entry.members.end())
            return (int) position;
    }
    return -1;
}

bool VoiceDescription::isConsistent() const
{
    const auto count = parameters.size();

    if (count == 0 || count > (std::size_t) maxParameterCount || count != parameterOrder.size())
        return false;

    // The ids must match parameterOrder entry for entry, since getPropId reads parameterOrder
    // while readValue and save read parameters.
    for (std::size_t i = 0; i < count; ++i)
        if (parameters[i].id != parameterOrder[i])
            return false;

    std::vector<int> carried (count, 0);
    for (const auto& entry : valueBlock)
    {
        // Each entry must be of exactly one kind: plain, with a parameter index and no codec, or
        // packed, with a codec and a negative parameter.
        if ((entry.flags == nullptr) == (entry.parameter < 0))
            return false;

        const std::vector<int> indices = entry.flags == nullptr ? std::vector<int> { entry.parameter } : entry.members;
        for (int index : indices)
        {
            if (index < 0 || (std::size_t) index >= count)
                return false;
            ++carried[(std::size_t) index];
        }
    }

    std::vector<int> imported (count, 0);
    for (int index : importOrder)
    {
        if (index < 0 || (std::size_t) index >= count)
            return false;
        ++imported[(std::size_t) index];
    }

    // Every parameter must sit in exactly one block position and appear exactly once in the import
    // order.
    for (std::size_t i = 0; i < count; ++i)
        if (carried[i] != 1 || imported[i] != 1)
            return false;

    return true;
}

//==============================================================================
TableDrivenInstrument::TableDrivenInstrument (const VoiceDescription& voice, const juce::Identifier& nodeTypeToUse,
                                              std::uint8_t variationNumber, bool isReadOnly)
    : Instrument (nodeTypeToUse, variationNumber, isReadOnly),
      table (&voice)
{
    // Checked only where jassert is active; elsewhere any table is accepted.
    jassert (voice.isConsistent());
}

TableDrivenInstrument::TableDrivenInstrument (const VoiceDescription& voice, const juce::Identifier& nodeTypeToUse)
    : Instrument (nodeTypeToUse),
      table (&voice)
{
    jassert (voice.isConsistent());

    // A working copy starts silent but audible: full level, velocity on.
    for (int i = 0; i < voice.parameterCount(); ++i)
    {
        const auto& id = voice.parameters[(std::size_t) i].id;
        if (id == propIDs::level)
            values[(std::size_t) i] = 255;
        else if (id == propIDs::velocity)
            values[(std::size_t) i] = 1;
    }
}

//==============================================================================
std::uint8_t TableDrivenInstrument::readValue (const juce::ValueTree& node, int index) const
{
    // An invalid node or a missing property reads as 0, even for level or velocity.
    if (! node.isValid())
        return 0;

    const auto& info = table->parameters[(std::size_t) index];
    const auto* property = node.getPropertyPointer (info.id);

    if (property == nullptr)
        return 0;

    if (info.kind == ValueKind::Bool)
        return static_cast<bool> (*property) ? 1 : 0;

    // A stored 300 reads back as 44, and a -1 as 255.
    return static_cast<std::uint8_t> (static_cast<int> (*property)); // low 8 bits
}

std::uint8_t TableDrivenInstrument::getStoredValue (int index) const
{
    // Reads the value stored in the node, not the working value that getParameter returns.
    return isValidIndex (index) ? readValue (tree, index) : 0;
}

// Leaves both values as they are, so the dirty test in applySetterRule is an exact comparison.
void TableDrivenInstrument::snapForComparison (int, std::uint8_t&, std::uint8_t&) const
{
}

void TableDrivenInstrument::applySetterRule (int index, std::uint8_t value)
{
    if (! isValidIndex (index))
        return;

    std::uint8_t edited = value;
    if (table->parameters[(std::size_t) index].kind == ValueKind::Bool)
        edited = value != 0 ? 1 : 0;

    std::uint8_t reference = readValue (tree, index);
    snapForComparison (index, edited, reference);

    values[(std::size_t) index] = edited;

    const auto bit = 1u << index;
    // The bit follows the latest value: changing a stored level of 200 to 255 marks it dirty, and
    // setting it back to 200 clears it.
    dirtyBits = edited != reference ? (dirtyBits | bit) : (dirtyBits & ~bit);
}

void TableDrivenInstrument::setAllInOrder (const std::uint8_t* newValues)
{
    // newValues must hold parameterCount bytes in parameter order; they are applied from index 0
    // upward.
    for (int i = 0; i < table->parameterCount(); ++i)
        applySetterRule (i, newValues[i]);
}

std::uint8_t TableDrivenInstrument::getParameter (int index) const
{
    return isValidIndex (index) ? values[(std::size_t) index] : 0;
}

void TableDrivenInstrument::setParameter (int index, std::uint8_t value)
{
    applySetterRule (index, value);
}

void TableDrivenInstrument::resetParameter (int index)
{
    // Returns the working value to the stored one, which also clears its dirty bit.
    if (isValidIndex (index))
        applySetterRule (index, readValue (tree, index));
}

int TableDrivenInstrument::getParameterCount() const
{
    return table->parameterCount();
}

//==============================================================================
void TableDrivenInstrument::load (juce::ValueTree* source)
{
    // Values read from another node are still compared with this instrument's own node, so they
    // show as dirty where they differ from it.
    const juce::ValueTree& node = source != nullptr ? *source : tree;

    for (int i = 0; i < table->parameterCount(); ++i)
        applySetterRule (i, readValue (node, i));
}

void TableDrivenInstrument::save (juce::ValueTree* target)
{
    juce::ValueTree* node = target;

    if (node == nullptr)
    {
        // Only a store into the own node clears dirty bits, and it clears them before the validity
        // test; writing to another node leaves them set.
        dirtyBits &= ~usedBitsMask();
        node = &tree;
    }

    if (! node->isValid())
        return;

    // setProperty keeps an existing attribute in its place and appends a new
    // one, so a file's own attribute order survives a store.
    for (int i = 0; i < table->parameterCount(); ++i)
    {
        const auto& info = table->parameters[(std::size_t) i];
        const auto value = values[(std::size_t) i];

        if (info.kind == ValueKind::Bool)
            node->setProperty (info.id, value != 0, nullptr);
        else
            node->setProperty (info.id, (int) value, nullptr);
    }
}

void TableDrivenInstrument::copyDataFrom (const Instrument& other)
{
    const auto* source = dynamic_cast<const TableDrivenInstrument*> (&other);

    // Only an instrument built from the very same description object is copied; any other leaves
    // this one unchanged.
    if (source == nullptr || source->table != table)
        return;

    const auto otherValues = source->values; // other may be this object
    setAllInOrder (otherValues.data());
}

bool TableDrivenInstrument::isDirty() const
{
    return (dirtyBits & usedBitsMask()) != 0;
}

bool TableDrivenInstrument::isDirty (int index) const
{
    return isValidIndex (index) && (dirtyBits & (1u << index)) != 0;
}

juce::Identifier TableDrivenInstrument::getPropId (int index) const
{
    const auto& order = table->parameterOrder;
    // Reads parameterOrder directly and returns an empty Identifier for an index outside it.
    return index >= 0 && (std::size_t) index < order.size() ? order[(std::size_t) index] : juce::Identifier();
}

//==============================================================================
int TableDrivenInstrument::getValueBlockPosition (int parameterIndex) const noexcept
{
    return isValidIndex (parameterIndex) ? table->positionOf (parameterIndex) : -1;
}

std::uint8_t TableDrivenInstrument::getValueBlockValue (int position) const
{
    const auto& block = table->valueBlock;

    if (position < 0 || (std::size_t) position >= block.size())
        return 0;

    const auto& entry = block[(std::size_t) position];
    // A packed entry encodes from the whole array of working values at once.
    return entry.flags != nullptr ? entry.flags->encode (values.data()) : getParameter (entry.parameter);
}

void TableDrivenInstrument::exportDataToSysex (std::vector<std::uint8_t>* out) const
{
    if (out == nullptr)
        return;

    // Writes one 14-bit value per block position, in block order: six for a sample voice or the
    // snare.
    for (int position = 0; position < (int) table->valueBlock.size(); ++position)
        sysex::addVal14Bit (out, getValueBlockValue (position));
}

void TableDrivenInstrument::importDataFromSysex (const std::uint8_t* block)
{
    if (block == nullptr)
        return;

    // Decode every position first, then set the parameters in the import
    // order: the kick's pitch is judged against the pitch scale it had
    // before the import, and the LFO rule may overwrite a decoded value.
    auto decoded = values;

    // Starting from a copy of the current values keeps any value that a codec does not write.
    for (std::size_t position = 0; position < table->valueBlock.size(); ++position)
    {
        // block must hold two bytes per position, high then low. A plain value is high * 128 + low
        // kept to 8 bits, so 1 and 0x7F give 255.
        const auto high = block[2 * position];
        const auto low = block[2 * position + 1];
        const auto& entry = table->valueBlock[position];

        if (entry.flags != nullptr)
            entry.flags->decode (high, low, decoded.data());
        else if (isValidIndex (entry.parameter))
            decoded[(std::size_t) entry.parameter] = static_cast<std::uint8_t> (high * 128 + low);
    }

    for (int index : table->importOrder)
        if (isValidIndex (index))
            applySetterRule (index, decoded[(std::size_t) index]);
}

std::uint16_t TableDrivenInstrument::getSysExAddress (std::uint8_t index) const
{
    return sysex::instrumentAddress (getVoiceRegion(), variation, index);
}
} // namespace instruments
