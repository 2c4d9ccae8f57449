#pragma once

// The one rule for a kit name. A name is one line of text that the data file
// and a kit file can hold and their reader takes back:
//   - a character below U+0020 (tab and line breaks among them), a
//     surrogate, U+FFFE, U+FFFF and anything past U+10FFFF becomes a blank;
//     every other character is kept, DEL and U+0080 to U+009F among them;
//   - the first maxStoredNameLength characters are kept, and the rest cut.
// A name from anywhere (typed, pasted, a dump, a kit file, the data file)
// passes this rule, so every file that keeps a name stays readable by its
// own reader.

#include "model/SafeXml.h"

#include <juce_core/juce_core.h>

namespace kits
{
// What the name field takes and what the machine receives of a name; the
// kit itself keeps a longer one whole, up to maxStoredNameLength.
inline constexpr int maxNameLength = 8;

// The writer puts each character of a name into the file as itself or as
// one reference ("&#1046;", "&amp;"), and the reader takes at most
// safeXml::maxReferencesInValue references in one value: a name of no more
// characters than that is always read back.
inline constexpr int maxStoredNameLength = safeXml::maxReferencesInValue;
static_assert (maxStoredNameLength >= maxNameLength, "a stored name holds what the field takes");

// The character itself, or a blank where a one-line XML attribute cannot
// hold it (U+0000 to U+001F, surrogates, U+FFFE, U+FFFF, past U+10FFFF).
inline constexpr juce::juce_wchar storableNameCharacter (juce::juce_wchar c) noexcept
{
    return c >= 0x20 && safeXml::canHold (c) ? c : (juce::juce_wchar) ' ';
}

// The name as it is stored: its first maxStoredNameLength characters, each
// made storable.
juce::String storableName (const juce::String& name);
} // namespace kits
