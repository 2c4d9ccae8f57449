/*
 * Lists the expected shape of each voice, so tests compare the voice classes against data not
 * taken from them. Each entry gives the parameter order, the defaults, the dirty bits of a fresh
 * object, the pair count per variation and the exported default block. editorRange gives the
 * values each parameter can take through the editor, which the round-trip test draws from. hex
 * formats byte vectors so that failures print readable bytes.
 */
#pragma once

// What each of the ten voices must look like, written out independently of
// the voice classes' own tables.

#include "model/Instruments.h"

#include <cstdint>
#include <string>
#include <vector>

namespace voiceTable
{
struct Voice
{
    juce::Identifier itemName;
    const char* typeText;
    // Points at the instruments' own property list, so parameter index i is named order->at (i).
    const std::vector<juce::Identifier>* order;
    std::vector<int> defaults;           // in parameter order, bools as 0/1
    // In every row, the set bits are the parameters whose default is nonzero; snare 0x77 leaves
    // only index 3 clear.
    std::uint32_t freshDirtyBits;        // of an object made with a variation number
    // Number of value-block pairs per variation. The block holds 2 × stride bytes, and consecutive
    // variations' addresses are stride apart.
    std::uint8_t stride;
    std::vector<std::uint8_t> defaultBlock; // exported value block of the defaults
};

inline const std::vector<Voice>& all()
{
    using namespace instruments;
    // Built once on first call. tomLo and tomHi have identical rows, as do clap and rimshot.
    static const std::vector<Voice> voices {
        { dataNodeIDs::kick, "kick", &propIdListKick,
          { 238, 30, 0, 150, 0, 32, 32, 255, 0, 255, 1 }, 0x6EB, 9,
          { 0x01, 0x6E, 0x00, 0x1E, 0x01, 0x16, 0x00, 0x00, 0x00, 0x20, 0x00, 0x20, 0x01, 0x7F, 0x01, 0x20, 0x01, 0x7F } },
        { dataNodeIDs::snare, "snare", &propIdListSnare,
          { 142, 250, 228, 0, 50, 255, 1 }, 0x77, 6,
          { 0x01, 0x0E, 0x01, 0x7A, 0x01, 0x64, 0x01, 0x40, 0x00, 0x32, 0x01, 0x7F } },
        { dataNodeIDs::tomLo, "tomlo", &propIdListTom,
          { 127, 252, 255, 1 }, 0xF, 3,
          { 0x00, 0x7F, 0x01, 0x7F, 0x01, 0x7F } },
        { dataNodeIDs::tomHi, "tomhi", &propIdListTom,
          { 127, 252, 255, 1 }, 0xF, 3,
          { 0x00, 0x7F, 0x01, 0x7F, 0x01, 0x7F } },
        { dataNodeIDs::hiHat, "hihat", &propIdListHiHat,
          { 100, 1, 1, 10, 1, 1, 50, 0, 0, 0, 150, 200, 200, 255, 1 }, 0x7C7F, 12,
          { 0x00, 0x64, 0x00, 0x01, 0x00, 0x01, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x01,
            0x00, 0x32, 0x01, 0x14, 0x01, 0x7F, 0x01, 0x48, 0x01, 0x16, 0x01, 0x48 } },
        { dataNodeIDs::clap, "clap", &propIdListSample,
          { 110, 1, 1, 128, 0, 0, 255, 1 }, 0xCF, 6,
          { 0x00, 0x6E, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x01, 0x04, 0x01, 0x7F } },
        { dataNodeIDs::rimshot, "rim", &propIdListSample,
          { 110, 1, 1, 128, 0, 0, 255, 1 }, 0xCF, 6,
          { 0x00, 0x6E, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x01, 0x04, 0x01, 0x7F } },
        { dataNodeIDs::crash, "crash", &propIdListSample,
          { 100, 1, 30, 128, 0, 0, 255, 1 }, 0xCF, 6,
          { 0x00, 0x64, 0x00, 0x01, 0x00, 0x1E, 0x01, 0x00, 0x01, 0x04, 0x01, 0x7F } },
        { dataNodeIDs::ride, "ride", &propIdListSample,
          { 100, 1, 10, 128, 0, 0, 255, 1 }, 0xCF, 6,
          { 0x00, 0x64, 0x00, 0x01, 0x00, 0x0A, 0x01, 0x00, 0x01, 0x04, 0x01, 0x7F } },
        { dataNodeIDs::lfo, "lfo", &propIdListLFOs,
          { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 0, 6,
          std::vector<std::uint8_t> (12, 0x00) },
    };
    return voices;
}

// The five flag parameters, which the editor limits to 0 and 1.
inline bool isBool (const juce::Identifier& id)
{
    using namespace instruments::propIDs;
    return id == pitchScale || id == velocity || id == reverse || id == lfo1Sync || id == lfo2Sync;
}

// Largest value and step the editor's controls allow for a parameter of a
// voice: the values that survive the trip to the machine and back.
struct Range
{
    int max = 255;
    int step = 1;
};

// Checks run in order, so flags are caught first, and decay is limited only for the toms. Anything
// unlisted gets 0 to 255 with step 1. max / step + 1 counts the reachable values, for example 240
// / 16 + 1 = 16 detune values.
inline Range editorRange (const juce::Identifier& voice, const juce::Identifier& id)
{
    using namespace instruments::propIDs;
    if (isBool (id)) return { 1, 1 };
    if (id == eq) return { 7, 1 };
    if (id == detune) return { 240, 16 };
    if (id == decay && (voice == dataNodeIDs::tomLo || voice == dataNodeIDs::tomHi)) return { 252, 4 };
    if (id == sample || id == lfo1Waveform || id == lfo2Waveform || id == lfo2Destination) return { 3, 1 };
    if (id == source) return { 2, 1 };
    if (id == lfo1Destination) return { 9, 1 };
    return {};
}

// Two uppercase hex digits per byte with single spaces between; {0xF0, 0x42} gives "F0 42" once
// the trailing space is trimmed.
inline std::string hex (const std::vector<std::uint8_t>& bytes)
{
    juce::String text;
    for (auto b : bytes)
        text << juce::String::toHexString ((int) b).paddedLeft ('0', 2).toUpperCase() << " ";
    return text.trimEnd().toStdString();
}
} // namespace voiceTable
