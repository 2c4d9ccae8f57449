#pragma once

// The MIDI name document (".midnam") that tells a sequencer the names of the
// machine's 1024 kits: eight patch banks of 128, bank k selected by
// controller 32 with value k, patch p by program change p.

#include "model/AtomicFile.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace midnam
{
inline constexpr int numBanks = 8;
inline constexpr int patchesPerBank = 128;

// "0-1", "0-2", "1-1", ... "ROM-2": bank k holds kit indexes k*128 to k*128+127.
const juce::StringArray& bankNames();

// The element tree; kitNames[i] names kit index i (missing names are empty).
std::unique_ptr<juce::XmlElement> makeElement (const juce::StringArray& kitNames);

// The whole document text: declaration, DOCTYPE, an empty line, the tree,
// every line ended by CR LF.
juce::String makeDocumentText (const juce::StringArray& kitNames);

// Writes text whole through a temporary file in the target's folder that
// then replaces the target (atomicFile::write); on failure the target stays
// as it was.
atomicFile::Result writeTextFile (const juce::File& target, const juce::String& text);
} // namespace midnam
