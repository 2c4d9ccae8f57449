#include "controls/EmbeddedTypeface.h"

#include <cstdint>

namespace embeddedFonts
{
namespace
{
std::uint32_t readBigEndian32 (const std::uint8_t* p) noexcept
{
    return (std::uint32_t (p[0]) << 24) | (std::uint32_t (p[1]) << 16) | (std::uint32_t (p[2]) << 8) | std::uint32_t (p[3]);
}

std::uint16_t readBigEndian16 (const std::uint8_t* p) noexcept
{
    return std::uint16_t ((p[0] << 8) | p[1]);
}
} // namespace

bool looksLikeFontFile (const void* data, std::size_t size) noexcept
{
    constexpr std::size_t headerSize = 12, tableRecordSize = 16;

    if (data == nullptr || size < headerSize)
        return false;

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    const auto tag = readBigEndian32 (bytes);
    const bool knownTag = tag == 0x00010000u || tag == 0x4F54544Fu /* OTTO */ || tag == 0x74727565u /* true */;
    if (! knownTag)
        return false;

    const std::size_t numTables = readBigEndian16 (bytes + 4);
    if (numTables == 0 || headerSize + numTables * tableRecordSize > size)
        return false;

    for (std::size_t i = 0; i < numTables; ++i)
    {
        const auto* record = bytes + headerSize + i * tableRecordSize;
        const std::uint64_t offset = readBigEndian32 (record + 8);
        const std::uint64_t length = readBigEndian32 (record + 12);
        if (offset + length > size)
            return false;
    }

    return true;
}

namespace
{
// Loads one glyph at once. The typefaces live in statics until program exit;
// loading a glyph here makes JUCE's leak counters for glyphs and paths exist
// before those statics, so the counters outlive them and report no false leak.
juce::Typeface::Ptr withOneGlyphLoaded (juce::Typeface::Ptr typeface)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions ("A", glyphs, offsets);

    juce::Path outline;
    if (! glyphs.isEmpty())
        typeface->getOutlineForGlyph (glyphs.getFirst(), outline);
    return typeface;
}

bool isUsable (const juce::Typeface::Ptr& typeface)
{
    return typeface != nullptr && typeface->getName().isNotEmpty();
}
} // namespace

juce::Typeface::Ptr makeTypeface (const void* data, std::size_t size, bool bold)
{
    if (looksLikeFontFile (data, size))
        if (auto typeface = juce::Typeface::createSystemTypefaceFor (data, size); isUsable (typeface))
            return withOneGlyphLoaded (typeface);

    // The platform's sans-serif face of the same weight, resolved to a real font.
    const juce::Font fallback (juce::Font::getDefaultSansSerifFontName(), 14.0f, bold ? juce::Font::bold : juce::Font::plain);
    return withOneGlyphLoaded (fallback.getTypefacePtr());
}
} // namespace embeddedFonts
