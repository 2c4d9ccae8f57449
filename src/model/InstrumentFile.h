#pragma once

// The instrument file: one variation's values as a single element named
// after its voice, one attribute per parameter in parameter order. Reading
// takes only the voice's own attributes, each brought into the range of the
// control that shows it, so screen, library and machine agree.

#include "model/Instrument.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace instrumentFile
{
// File name extension of a voice: ".pelm" followed by its type text.
juce::String extensionFor (const instruments::Instrument& voice);

// A control's values: 0 to maximum in steps of step (maximum a multiple of step).
struct ParameterRange
{
    int maximum = 255;
    int step = 1;

    // A value read as text (numberText::readInteger, as every reader reads
    // numbers; "true" reads 1) brought into the range: the nearest step.
    std::uint8_t clamp (const juce::String& text) const;
};

// One range per parameter index; indexes past the end are 0 to 255.
using VoiceRanges = std::vector<ParameterRange>;

// The element written for a voice: its edited values in parameter order.
// The voice's own node and dirty bits are left alone.
std::unique_ptr<juce::XmlElement> makeElement (instruments::Instrument& voice);

// The voice's parameters read from an element, by attribute name, each
// clamped; a missing attribute reads 0. Other attributes are ignored.
std::vector<std::uint8_t> readValues (const juce::XmlElement& element,
                                      const instruments::Instrument& voice,
                                      const VoiceRanges& ranges);

// Sets the voice's parameters in parameter order through its setters, as a
// load from a node does: each dirty bit follows its stored value.
void applyValues (instruments::Instrument& voice, const std::vector<std::uint8_t>& values);
} // namespace instrumentFile
