/*
 * Holds the shared constructors and the size-checked sysex import for every voice.
 */
#include "model/Instrument.h"

namespace instruments
{
Instrument::Instrument (const juce::Identifier& nodeTypeToUse, std::uint8_t variationNumber, bool isReadOnly)
    : nodeType (nodeTypeToUse),
      variation (variationNumber),
      tree (nodeTypeToUse),
      readOnly (isReadOnly)
{
    // Stamps the variation number into the fresh node, so the stored node carries it.
    tree.setProperty (propIDs::variation, (int) variationNumber, nullptr);
}

Instrument::Instrument (const juce::Identifier& nodeTypeToUse)
    : nodeType (nodeTypeToUse)
{
}

bool Instrument::importDataFromSysex (const std::uint8_t* block, std::size_t size)
{
    // Rejects a short block before the unchecked overload reads exactly two bytes per stride
    // value.
    if (block == nullptr || size < getValueBlockBytes())
        return false;

    importDataFromSysex (block);
    return true;
}
} // namespace instruments
