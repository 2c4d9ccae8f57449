#pragma once

#include "midi/MidiControlType.h"

#include <juce_data_structures/juce_data_structures.h>

// The mapping of one parameter of one voice: its controller (or -1 for none)
// and how that controller's values are applied.
//
// `tree` is the entry's own element of the map document. It has no parent
// until its voice is saved (MidiControlInstr::save), which appends it to the
// voice element; from then on changing one changes the other.
struct MidiControlProp
{
    MidiControlProp (const juce::Identifier& propertyKey, MidiControlType mappingType);

    juce::Identifier id;   // the property key, e.g. "tune"
    juce::ValueTree tree;  // the property's element, of type `id`
    int cc = -1;           // mapped controller number, -1 for none
    MidiControlType type;
};
