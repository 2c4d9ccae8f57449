/*
 * Builds the parts of the status bar's MIDI line by plain string joining, with no state kept
 * between calls.
 */
#include "editor/MidiStatusLine.h"

namespace midiStatusLine
{
juce::String openedOutput (const juce::String& name, int deviceChannel)
{
    return "MIDI output device: [" + name + "] Channel: " + juce::String (deviceChannel);
}

juce::String noOutput()
{
    return "MIDI output device: [none]";
}

juce::String openedInput (const juce::String& name, int inputChannel)
{
    // Input channel 0 shows as "All"; any other number is shown as it is.
    return "MIDI input device: [" + name + "] Channel: "
           + (inputChannel == 0 ? juce::String ("All") : juce::String (inputChannel));
}

juce::String noInput()
{
    return "MIDI input device: [none]";
}

juce::String join (const juce::String& outputPart, const juce::String& inputPart)
{
    // For example, join ("out", "") gives "out" with no trailing separator.
    return inputPart.isEmpty() ? outputPart : outputPart + " | " + inputPart;
}
} // namespace midiStatusLine
