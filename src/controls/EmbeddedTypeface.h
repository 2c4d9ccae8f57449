#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

namespace embeddedFonts
{
// True when the bytes look like a whole TrueType/OpenType file: a known sfnt
// tag and a table directory whose tables all lie inside the data. The font
// engine does not survive arbitrary bytes, so nothing else is handed to it.
bool looksLikeFontFile (const void* data, std::size_t size) noexcept;

// Makes a typeface from embedded font bytes. When the bytes are not a usable
// font, falls back to the platform's default sans-serif typeface of the same
// weight, so callers always get something to draw with.
juce::Typeface::Ptr makeTypeface (const void* data, std::size_t size, bool bold);
} // namespace embeddedFonts
