#pragma once

// The kit file: a "kit" element with the kit's name and, in slot order, a
// copy of the stored node of each variation the kit selects, without "var".

#include "model/Kit.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace kitFile
{
inline const juce::String extension { ".pelmkit" };

// The stored variation a kit slot selects, or null when the number lies
// outside its list.
instruments::Instrument* slotVariation (const kits::Kit& kit, int slot);

// The kit's file element: its current name whole, as the data file holds
// it (a typed, unstored one included), and the stored values of its ten
// variations.
std::unique_ptr<juce::XmlElement> makeElement (const kits::Kit& kit);

// The file name proposed for a kit's export: the name made legal as a file
// name (a "/" would make a folder, so it becomes "-"), with the extension.
juce::String proposedFileName (const juce::String& kitName);
} // namespace kitFile
