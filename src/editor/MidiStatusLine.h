#pragma once

// The texts of the status bar's MIDI line: an output part, then " | " and an
// input part when there is one.

#include <juce_core/juce_core.h>

namespace midiStatusLine
{
inline const juce::String notConfigured { "Please configure your MIDI devices" };

// "MIDI output device: [name] Channel: 10"
juce::String openedOutput (const juce::String& name, int deviceChannel);
// "MIDI output device: [none]"
juce::String noOutput();

// "MIDI input device: [name] Channel: All" (input channel 0) or "... Channel: 5"
juce::String openedInput (const juce::String& name, int inputChannel);
// "MIDI input device: [none]"
juce::String noInput();

// The whole line; an empty input part leaves the output part alone.
juce::String join (const juce::String& outputPart, const juce::String& inputPart);
} // namespace midiStatusLine
