#include "model/Utf8.h"

namespace utf8
{
std::size_t characterLength (const char* bytes, std::size_t size) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    if (size == 0)
        return 0;

    const auto lead = p[0];
    if (lead < 0x80)
        return 1;

    // The byte after the lead decides the shortest form and the range:
    // E0 and F0 would be overlong below A0 and 90, ED would encode a
    // surrogate from A0 on, F4 would pass U+10FFFF from 90 on.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;

    if (lead >= 0xC2 && lead <= 0xDF)       length = 2;
    else if (lead == 0xE0)                  { length = 3; low = 0xA0; }
    else if (lead == 0xED)                  { length = 3; high = 0x9F; }
    else if (lead >= 0xE1 && lead <= 0xEF)  length = 3;
    else if (lead == 0xF0)                  { length = 4; low = 0x90; }
    else if (lead >= 0xF1 && lead <= 0xF3)  length = 4;
    else if (lead == 0xF4)                  { length = 4; high = 0x8F; }
    else                                    return 0; // 80..C1, F5..FF never lead

    if (size < length || p[1] < low || p[1] > high)
        return 0;

    for (std::size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;

    return length;
}

bool isWellFormed (const char* bytes, std::size_t size) noexcept
{
    for (std::size_t at = 0; at < size;)
    {
        const auto length = characterLength (bytes + at, size - at);
        if (length == 0)
            return false;

        at += length;
    }

    return true;
}
} // namespace utf8
