/*
 * Checks the voice region table, the address each voice, variation and position maps to, and how
 * values are split into seven-bit pairs.
 */
#include "model/DeviceLayout.h"

#include <gtest/gtest.h>

TEST (DeviceLayout, RegionsFollowOneAnotherWithoutGaps)
{
    std::uint32_t expectedBase = 0;
    for (const auto& region : sysex::voiceRegions)
    {
        EXPECT_EQ (region.base, expectedBase) << region.itemName.toString();
        // Each region covers 256 variations of its stride, so the next base must equal this
        // running sum; all of them together end at 0x3F00.
        expectedBase += 256u * region.stride;
    }
    EXPECT_EQ (expectedBase, 0x3F00u);
}

TEST (DeviceLayout, AddressesAtTheEdges)
{
    struct Case { juce::Identifier voice; int variation, position, address; };
    // Kick's last variation and position lands one below snare's base 0x0900, and lfo's last lands
    // at 0x3EFF, one below the end checked above.
    const Case cases[] {
        { dataNodeIDs::kick, 255, 8, 0x08FF },
        { dataNodeIDs::lfo, 255, 5, 0x3EFF },
        { dataNodeIDs::clap, 7, 4, 0x212E },
        { dataNodeIDs::snare, 0, 0, 0x0900 },
    };
    for (const auto& c : cases)
    {
        const auto* region = sysex::findVoiceRegion (c.voice);
        ASSERT_NE (region, nullptr);
        EXPECT_EQ (sysex::instrumentAddress (*region, (std::uint8_t) c.variation, (std::uint8_t) c.position), c.address);
    }
    EXPECT_EQ (sysex::findVoiceRegion (juce::Identifier ("lfos")), nullptr);
}

TEST (DeviceLayout, FourteenBitPairs)
{
    std::vector<std::uint8_t> out { 0xF0 };
    // Values are appended after the existing byte as high then low seven bits: 0x3EFF gives 0x7D,
    // 0x7F; 255 gives 0x01, 0x7F; 0 gives two zeros.
    sysex::addVal14Bit (&out, 0x3EFF);
    sysex::addVal14Bit (&out, 255);
    sysex::addVal14Bit (&out, 0);
    EXPECT_EQ (out, (std::vector<std::uint8_t> { 0xF0, 0x7D, 0x7F, 0x01, 0x7F, 0x00, 0x00 }));
}
