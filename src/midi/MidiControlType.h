#pragma once

// How an incoming controller value moves a mapped control. Stored as an int in
// the MIDI map file's "type" attribute; a hand-edited file may bring other
// values, which the enumeration holds as they are and which move nothing.
enum class MidiControlType : int
{
    relative = 0, // the value is a signed step
    absolute = 1  // the value is a position in the control's range
};
