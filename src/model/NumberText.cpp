/*
 * Parses a decimal integer from text, skipping leading white space and clamping the result to the
 * int range.
 */
#include "model/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace numberText
{
int readInteger (juce::String::CharPointerType text, bool acceptPlus) noexcept
{
    text = text.findEndOfWhitespace();

    bool negative = false;
    // Without acceptPlus a '+' is not taken as a sign, and the digit loop stops at it, so "+5"
    // reads 0.
    if (*text == '-' || (acceptPlus && *text == '+'))
    {
        negative = *text == '-';
        ++text;
    }

    // One past INT_MAX, so that INT_MIN itself still fits.
    constexpr std::int64_t limit = (std::int64_t) std::numeric_limits<int>::max() + 1;
    std::int64_t magnitude = 0;

    // Once magnitude reaches 2147483648 it stays there while the remaining digits are consumed. So
    // "-99999999999" gives INT_MIN and "99999999999" gives INT_MAX.
    for (auto c = *text; c >= '0' && c <= '9'; c = *++text)
        if (magnitude < limit)
            magnitude = std::min<std::int64_t> (limit, magnitude * 10 + (c - '0'));

    if (negative)
        return (int) -magnitude;

    return (int) std::min<std::int64_t> (magnitude, std::numeric_limits<int>::max());
}

int readInteger (const juce::String& text) noexcept
{
    return readInteger (text.getCharPointer());
}
} // namespace numberText
