#pragma once

// All ten voice classes, and the few helpers that need to know all of them.

#include "model/HiHat.h"
#include "model/Instrument.h"
#include "model/Kick.h"
#include "model/LFOs.h"
#include "model/Sample.h"
#include "model/Snare.h"
#include "model/Tom.h"

#include <memory>

namespace instruments
{
// Copy-assigns `variation` into `workingCopy` through their concrete class,
// so the working copy takes every field and shares the variation's node.
// Returns false and changes nothing when the two are not of the same voice
// (a low tom is not a high tom, a clap is not a rimshot).
bool assignVariation (Instrument& workingCopy, const Instrument& variation);

// A variation of the voice with this item element name ("kick", "tomLo", ...),
// with its own fresh node and the factory defaults; null for an unknown name.
std::unique_ptr<Instrument> makeVariation (const juce::Identifier& itemName, std::uint8_t variationNumber, bool isReadOnly);

// A working copy of that voice: no node, not yet bound; null for an unknown name.
std::unique_ptr<Instrument> makeWorkingCopy (const juce::Identifier& itemName);
} // namespace instruments
