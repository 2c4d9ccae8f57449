#pragma once

#include <juce_core/juce_core.h>

// Number reading for the MIDI map file, which people edit by hand. Both
// readers follow the usual attribute-to-integer rule (leading white space, an
// optional sign, then decimal digits up to the first other character; no
// digits give 0) but saturate at the int range instead of wrapping, so a huge
// number can never turn into a small valid one.
namespace midimap
{
// An attribute value: white space, an optional '-', digits.
int readInteger (const juce::String& text) noexcept;

// A "play" attribute name: "note" removed wherever it occurs, then white
// space, an optional '+' or '-', digits.
int readIncomingNote (const juce::String& attributeName) noexcept;

// The name saveNoteMap writes for an incoming note: "note" and the number.
juce::Identifier incomingNoteAttribute (int incomingNote);
} // namespace midimap
