#pragma once

#include <juce_core/juce_core.h>

// Numbers written as text in the files people edit by hand (data file, kit
// and instrument files, the MIDI map). Every reader follows one rule, the
// framework's text-to-integer rule:
// leading white space, an optional sign, then decimal digits up to the first
// other character ("12abc" reads 12, "1.0" reads 1); no digits give 0. It
// saturates at the int range instead of wrapping, so a huge number can never
// turn into a small valid one.
namespace numberText
{
int readInteger (juce::String::CharPointerType text, bool acceptPlus = false) noexcept;
int readInteger (const juce::String& text) noexcept;
} // namespace numberText
