#pragma once

// The one rule for a kit name's characters. The machine shows eight
// characters of printable ASCII; a name from anywhere (typed, pasted, a dump,
// a kit file, the data file) is held to it, so every file that keeps a name
// stays readable by its own reader and an export comes back as it went out.

#include <juce_core/juce_core.h>

namespace kits
{
inline constexpr int maxNameLength = 8;

// Anything outside printable ASCII becomes a blank: a control character
// would make the data file unreadable XML, and the machine has no glyph for
// the rest.
inline constexpr juce::juce_wchar printableNameCharacter (juce::juce_wchar c) noexcept
{
    return c >= 32 && c <= 126 ? c : (juce::juce_wchar) ' ';
}

// The name cut to its first maxNameLength characters, each made printable.
juce::String cleanName (const juce::String& name);
} // namespace kits
