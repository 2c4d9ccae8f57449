#pragma once

// Whether bytes from outside the program are UTF-8 as the standard defines
// it. JUCE's own check lets overlong forms (C0 80, E0 80 80, ...), encoded
// surrogates and code points past U+10FFFF through; a juce::String holding
// them counts its bytes one way and copies them another, and writes past its
// buffer. So every text read from a file is checked here before JUCE sees it.

#include <cstddef>

namespace utf8
{
// True when the bytes are a sequence of whole, shortest-form characters of
// U+0000 to U+10FFFF other than the surrogates (a 0 byte is a character).
bool isWellFormed (const char* bytes, std::size_t size) noexcept;

// The length (1 to 4) of the whole, shortest-form character the bytes begin
// with, as isWellFormed takes it; 0 when they begin with none.
std::size_t characterLength (const char* bytes, std::size_t size) noexcept;
} // namespace utf8
