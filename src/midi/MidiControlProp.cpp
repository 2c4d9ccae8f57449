/*
 * Builds an unmapped entry with a new element of the key's type.
 */
#include "midi/MidiControlProp.h"

MidiControlProp::MidiControlProp (const juce::Identifier& propertyKey, MidiControlType mappingType)
    : id (propertyKey), tree (propertyKey), type (mappingType)
{
}
