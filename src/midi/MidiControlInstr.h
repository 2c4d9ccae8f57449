#pragma once

#include "midi/IdentifierTextOrder.h"
#include "midi/MidiControlProp.h"

#include <juce_data_structures/juce_data_structures.h>

#include <map>

// The controller mapping of one voice, keyed by the voice's item element name
// ("kick", "snare", ..., "lfo").
//
// `tree` is the voice's element in the map document; `ccMap` leads from a
// controller number to the property it moves, `propMap` from a property key
// to its entry. A controller moves at most one property of a voice and a
// property holds at most one controller; setCCMap alone does not keep that
// (see there), the learn and delete operations of MidiControl do.
//
// Not thread-safe: see MidiControl for the lock its callers hold.
class MidiControlInstr
{
public:
    // Builds the voice's entry from the first child of `mapRoot` named
    // `voiceKey`, or appends a new empty voice element to `mapRoot` when there
    // is none. Of two property elements of the same name only the first is
    // read; a property whose controller another property of the voice
    // already holds is read as unmapped. When either happens the voice
    // element is rewritten from the entries at once (in memory only), so the
    // map, the document and the file written next all agree.
    MidiControlInstr (const juce::Identifier& voiceKey, juce::ValueTree& mapRoot);

    // Gives the property the controller number, creating its entry (relative)
    // when missing. ccMap gains the number only when the number is 0 or more
    // and no property holds it yet: an existing holder keeps it. Callers that
    // move a controller free it from its holder first.
    void setCCMap (const juce::Identifier& propertyKey, int controllerNumber);

    // Rewrites the voice element from the entries: one child per property,
    // ascending by property key, with "cc" and "type"; the "note" attribute
    // set from `note`, or removed when it is below 0. Writes no file.
    void save();

    juce::ValueTree tree;
    juce::Identifier id;
    std::map<int, juce::Identifier> ccMap;
    std::map<juce::Identifier, MidiControlProp, IdentifierTextOrder> propMap;
    int note = -1; // kept from the file; nothing in the program changes it
};
