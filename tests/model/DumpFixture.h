#pragma once

// Builds a machine dump in memory, byte by byte, from the file layout alone
// (offsets written out here, not taken from the reader), so a test can make
// any dump it needs without a binary fixture.

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace dumpFixture
{
inline constexpr int fileSize = 65478;
inline constexpr int kitsOffset = 32709;
inline constexpr int kitRecordSize = 38;

// Per voice, in slot order: where its 256 records start and their size.
inline constexpr std::array<int, 10> voiceOffsets { { 5, 4613, 7685, 9221, 10757, 16901, 19973, 23045, 26117, 29189 } };
inline constexpr std::array<int, 10> recordSizes { { 18, 12, 6, 6, 24, 12, 12, 12, 12, 12 } };

struct Dump
{
    std::vector<std::uint8_t> bytes;

    Dump() : bytes ((size_t) fileSize, 0)
    {
        bytes[0] = 0xF0;
        bytes[1] = 0x31;
        bytes[2] = 0x7F;
        bytes[3] = 0x56;
    }

    std::uint8_t* record (int voice, int variation)
    {
        return bytes.data() + voiceOffsets[(size_t) voice] + variation * recordSizes[(size_t) voice];
    }

    const std::uint8_t* record (int voice, int variation) const
    {
        return bytes.data() + voiceOffsets[(size_t) voice] + variation * recordSizes[(size_t) voice];
    }

    void setRecord (int voice, int variation, const std::vector<std::uint8_t>& block)
    {
        std::copy_n (block.begin(), std::min ((int) block.size(), recordSizes[(size_t) voice]), record (voice, variation));
    }

    std::uint8_t* kitRecord (int kitIndex) { return bytes.data() + kitsOffset + kitIndex * kitRecordSize; }

    // Name characters go into the low bytes of the first eight pairs; each
    // slot number v becomes the pair (v >> 7, v & 0x7F).
    void setKit (int kitIndex, const std::array<std::uint8_t, 8>& nameCodes, const std::array<std::uint8_t, 10>& numbers)
    {
        auto* r = kitRecord (kitIndex);
        for (int c = 0; c < 8; ++c)
        {
            r[2 * c] = 0;
            r[2 * c + 1] = nameCodes[(size_t) c];
        }
        for (int s = 0; s < 10; ++s)
        {
            r[16 + 2 * s] = (std::uint8_t) (numbers[(size_t) s] >> 7);
            r[17 + 2 * s] = (std::uint8_t) (numbers[(size_t) s] & 0x7F);
        }
    }

    static std::array<std::uint8_t, 8> name (const char* text)
    {
        std::array<std::uint8_t, 8> codes {};
        for (size_t c = 0; c < 8 && text[c] != 0; ++c)
            codes[c] = (std::uint8_t) text[c];
        return codes;
    }

    bool writeTo (const juce::File& file) const
    {
        return file.replaceWithData (bytes.data(), bytes.size());
    }
};
} // namespace dumpFixture
