#pragma once

// The one rule for a kit name's characters. A name is one line of text that
// the data file and a kit file can hold: a character XML cannot hold, and a
// control character (tab and line breaks among them), becomes a blank, and
// every other character and the whole length are kept. A name from anywhere
// (typed, pasted, a dump, a kit file, the data file) passes this rule, so
// every file that keeps a name stays readable by its own reader.

#include "model/SafeXml.h"

#include <juce_core/juce_core.h>

namespace kits
{
// What the name field takes and what the machine receives of a name; the
// kit itself keeps a longer one whole.
inline constexpr int maxNameLength = 8;

// The character itself, or a blank where a one-line XML attribute cannot
// hold it (U+0000 to U+001F, surrogates, U+FFFE, U+FFFF, past U+10FFFF).
inline constexpr juce::juce_wchar storableNameCharacter (juce::juce_wchar c) noexcept
{
    return c >= 0x20 && safeXml::canHold (c) ? c : (juce::juce_wchar) ' ';
}

// The name, of the same length, with each character made storable.
juce::String withStorableNameCharacters (const juce::String& name);
} // namespace kits
