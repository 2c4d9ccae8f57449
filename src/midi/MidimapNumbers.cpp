#include "midi/MidimapNumbers.h"

#include <cstdint>
#include <limits>

namespace midimap
{
namespace
{
int readDecimal (juce::String::CharPointerType text, bool acceptPlus) noexcept
{
    text = text.findEndOfWhitespace();

    bool negative = false;
    if (*text == '-' || (acceptPlus && *text == '+'))
    {
        negative = *text == '-';
        ++text;
    }

    // One past INT_MAX, so that INT_MIN itself still fits.
    constexpr std::int64_t limit = (std::int64_t) std::numeric_limits<int>::max() + 1;
    std::int64_t magnitude = 0;

    for (auto c = *text; c >= '0' && c <= '9'; c = *++text)
        if (magnitude < limit)
            magnitude = std::min<std::int64_t> (limit, magnitude * 10 + (c - '0'));

    if (negative)
        return (int) -magnitude;

    return (int) std::min<std::int64_t> (magnitude, std::numeric_limits<int>::max());
}
} // namespace

int readInteger (const juce::String& text) noexcept
{
    return readDecimal (text.getCharPointer(), false);
}

int readIncomingNote (const juce::String& attributeName) noexcept
{
    const auto digits = attributeName.replace ("note", "");
    return readDecimal (digits.getCharPointer(), true);
}

juce::Identifier incomingNoteAttribute (int incomingNote)
{
    return juce::Identifier ("note" + juce::String (incomingNote));
}
} // namespace midimap
