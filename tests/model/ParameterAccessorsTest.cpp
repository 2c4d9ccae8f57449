/*
 * Tests how instrument parameter objects read values from their ValueTree node, mark in dirtyBits
 * each parameter that differs from what storage reads, and restore it with a reset call. Each test
 * binds an object to a node holding chosen attributes, or to no node, then calls set, reset and
 * get and checks the values and the per-parameter dirty bits. Setting a value back to what storage
 * reads clears its bit again, and set and reset are checked to leave the node itself unchanged.
 * snapToNearestEntry is tested alone and through the kick pitch and LFO waveform accessors, which
 * judge or limit values against lists of allowed entries.
 */
#include "model/Instruments.h"
#include "model/NearestEntry.h"

#include <gtest/gtest.h>

using namespace instruments;

namespace
{
// A kick bound to a node holding only the given attribute.
Kick kickWithStored (const juce::Identifier& id, const juce::var& stored)
{
    // The node is the only source of stored values here: a parameter whose attribute is absent
    // reads 0, as the missing-attribute test checks.
    Kick kick;
    kick.tree = juce::ValueTree (dataNodeIDs::kick);
    kick.tree.setProperty (id, stored, nullptr);
    return kick;
}
} // namespace

TEST (ParameterAccessors, StoredBytesReadAsTheLow8BitsOfTheIntegerText)
{
    // Each text is read as an integer from its start and only the low 8 bits are kept: "300" is
    // 300 - 256 = 44, "-1" wraps to 255, "-300" is -300 + 512 = 212, leading blanks are skipped,
    // reading stops at the first non-digit so "7x" is 7 and "12.9" is 12, and text without digits
    // reads 0.
    struct Case { const char* text; int reads; };
    const Case cases[] {
        { "100", 100 }, { "300", 44 }, { "256", 0 }, { "-1", 255 }, { "abc", 0 }, { "", 0 },
        { "  42", 42 }, { "7x", 7 }, { "12.9", 12 }, { "-300", 212 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        auto kick = kickWithStored (propIDs::tune, juce::String (c.text));
        EXPECT_EQ (kick.getStoredValue (Kick::tune), c.reads);

        // Setting the value storage reads leaves the bit clear; for 255 the + 1 below wraps to 0
        // through the uint8 cast, which still differs, so the bit is set.
        kick.setTune ((std::uint8_t) c.reads);
        EXPECT_FALSE (kick.isDirty (Kick::tune));
        kick.setTune ((std::uint8_t) (c.reads + 1));
        EXPECT_TRUE (kick.isDirty (Kick::tune));

        // Reset brings back the stored value and clears the bit, whatever the member held before.
        kick.resetTune();
        EXPECT_EQ (kick.getTune(), c.reads);
        EXPECT_FALSE (kick.isDirty (Kick::tune));
    }
}

TEST (ParameterAccessors, StoredBooleansFollowTheFrameworkConversion)
{
    // Stored values go through juce::var's conversion to bool: in these cases any nonzero number,
    // and yes or true in any letter case with blanks around them, read true, while "abc", "false"
    // and the empty string read false.
    struct Case { juce::var stored; bool reads; };
    const Case cases[] {
        { "1", true }, { "0", false }, { "true", true }, { "  TRUE ", true }, { "yes", true }, { "Yes", true },
        { "2", true }, { "-1", true }, { "abc", false }, { "false", false }, { "", false },
        { true, true }, { false, false }, { 5, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.toString());
        auto kick = kickWithStored (propIDs::velocity, c.stored);
        // Setting the opposite of what storage reads makes sure the bit is set, so the reset that
        // follows has something to undo.
        kick.setVelocity (! c.reads);
        EXPECT_TRUE (kick.isDirty (Kick::velocity));
        kick.resetVelocity();
        EXPECT_EQ (kick.getVelocity(), c.reads);
        EXPECT_FALSE (kick.isDirty (Kick::velocity));
    }
}

TEST (ParameterAccessors, MissingAttributeOrMissingNodeReadsZero)
{
    // Only tune is stored, so decay and pitchScale read 0 from the missing attribute: setting 0 or
    // false leaves them clean, and reset brings decay back to 0 after it was 5.
    auto kick = kickWithStored (propIDs::tune, 100);
    kick.setDecay (0);
    EXPECT_FALSE (kick.isDirty (Kick::decay));
    kick.setDecay (5);
    kick.resetDecay();
    EXPECT_EQ (kick.getDecay(), 0);
    kick.setPitchScale (false);
    EXPECT_FALSE (kick.isDirty (Kick::pitchScale));

    // A default-constructed Snare has no valid tree; every read from it yields 0 or false, so the
    // resets leave it reading 0 and isDirty with no index is false.
    Snare unbound;
    ASSERT_FALSE (unbound.tree.isValid());
    unbound.setLevel (0);
    EXPECT_FALSE (unbound.isDirty (Snare::level));
    unbound.resetTune();
    unbound.resetVelocity();
    EXPECT_EQ (unbound.getTune(), 0);
    EXPECT_FALSE (unbound.getVelocity());
    EXPECT_FALSE (unbound.isDirty());
}

TEST (ParameterAccessors, SetIsNeverStickyAndTouchesOnlyItsOwnBitAndNeverTheNode)
{
    auto kick = kickWithStored (propIDs::tune, "100");
    // A deep copy taken before any call, so the comparison at the end shows whether set or reset
    // wrote to the node.
    const auto before = kick.tree.createCopy();

    kick.setTune (120);
    // Each parameter owns the bit 1 << its index; with tune the only changed parameter, dirtyBits
    // holds that bit alone, and setting 100 again clears it.
    EXPECT_EQ (kick.dirtyBits, 1u << Kick::tune);
    kick.setTune (100);
    EXPECT_EQ (kick.dirtyBits, 0u);

    kick.setTune (7);
    kick.setAttack (9);
    // Resetting tune clears only its own bit; the attack bit set just before stays.
    kick.resetTune();
    EXPECT_EQ (kick.getTune(), 100);
    EXPECT_EQ (kick.dirtyBits, 1u << Kick::attack);

    EXPECT_TRUE (kick.tree.isEquivalentTo (before));
}

TEST (ParameterAccessors, BoolsAreSetByAnyNonZeroByteThroughTheIndex)
{
    TomLo tom;
    // setParameter takes a byte for every parameter; for a bool any nonzero byte, here 200, stores
    // true, and getParameter reads it back as 1.
    tom.setParameter (Tom::velocity, 0);
    EXPECT_FALSE (tom.getVelocity());
    tom.setParameter (Tom::velocity, 200);
    EXPECT_TRUE (tom.getVelocity());
    EXPECT_EQ (tom.getParameter (Tom::velocity), 1);

    // Out of range indices read 0 and change nothing.
    EXPECT_EQ (tom.getParameter (4), 0);
    // Indices 4, -1 and 99 are ignored, leaving only the velocity bit from the calls above.
    tom.setParameter (4, 9);
    tom.setParameter (-1, 9);
    tom.resetParameter (99);
    EXPECT_EQ (tom.dirtyBits, 1u << Tom::velocity);
}

TEST (ParameterAccessors, NearestEntryTiesGoUp)
{
    // Ties between two neighbours pick the larger: 3 is 1 from 2 and 2 from 5, so it snaps to 2,
    // while 4 is 1 from 5 and snaps up; values outside the list go to its first or last entry, and
    // an empty list returns the value unchanged.
    const std::vector<int> list { 2, 5, 8 };
    struct Case { int x, snapped; };
    const Case cases[] { { -4, 2 }, { 0, 2 }, { 2, 2 }, { 3, 2 }, { 4, 5 }, { 5, 5 }, { 6, 5 }, { 7, 8 }, { 8, 8 }, { 300, 8 } };
    for (const auto& c : cases)
        EXPECT_EQ (snapToNearestEntry (c.x, list), c.snapped) << c.x;

    EXPECT_EQ (snapToNearestEntry (3, { 1, 5 }), 5); // halfway
    EXPECT_EQ (snapToNearestEntry (17, {}), 17);
    // With the kick pitch list, 25 snaps to 27 and 250 to 192, the same values the kick pitch test
    // relies on.
    EXPECT_EQ (snapToNearestEntry (25, valueListKickPitchSemitone), 27);
    EXPECT_EQ (snapToNearestEntry (250, valueListKickPitchSemitone), 192);
}

TEST (ParameterAccessors, KickPitchComparesWithTheSnappedStoredPitchWhileTheScaleIsOn)
{
    struct Case { bool scaleOn; int storedPitch, setTo; bool dirty; };
    // With the scale on, the dirty check compares the new pitch with the stored pitch snapped to
    // the kick pitch list, so stored 3 counts as 2; with it off the raw stored value is compared,
    // and in every case getPitch returns what was set.
    const Case cases[] {
        { false, 3, 3, false }, { false, 3, 2, true },
        { true, 3, 2, false }, { true, 3, 3, true },     // 3 snaps to 2: 3 - 2 < 5 - 3
        { true, 25, 27, false }, { true, 25, 25, true },  // halfway between 23 and 27 goes up
        { true, 250, 192, false }, { true, 0, 0, false }, { true, 1, 2, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.storedPitch) + " -> " + juce::String (c.setTo) + (c.scaleOn ? " on" : " off"));
        auto kick = kickWithStored (propIDs::pitch, c.storedPitch);
        kick.setPitchScale (c.scaleOn);
        kick.setPitch ((std::uint8_t) c.setTo);
        EXPECT_EQ (kick.getPitch(), c.setTo); // the member itself is never snapped
        EXPECT_EQ (kick.isDirty (Kick::pitch), c.dirty);
    }
}

TEST (ParameterAccessors, KickResetPitchMayLeaveTheBitSetAndTheScaleNeverJudgesThePitch)
{
    // Reset copies the raw stored 3 into the member, but with the scale on the check compares
    // against the snapped 2, so the bit stays set.
    auto kick = kickWithStored (propIDs::pitch, "3");
    kick.setPitchScale (true);
    kick.resetPitch();
    EXPECT_EQ (kick.getPitch(), 3);
    EXPECT_TRUE (kick.isDirty (Kick::pitch));

    // Switching the scale does not judge the pitch again, either way.
    kick.setPitchScale (false);
    // Turning the scale off does not judge the pitch again; only another reset clears the bit, and
    // turning the scale back on sets just the pitchScale bit.
    EXPECT_TRUE (kick.isDirty (Kick::pitch));
    kick.resetPitch();
    EXPECT_FALSE (kick.isDirty (Kick::pitch));
    kick.setPitchScale (true);
    EXPECT_FALSE (kick.isDirty (Kick::pitch));
    EXPECT_TRUE (kick.isDirty (Kick::pitchScale));
    kick.resetPitchScale();
    EXPECT_FALSE (kick.isDirty());
}

TEST (ParameterAccessors, LfoWaveformsSnapBothSidesToTheFourWaveforms)
{
    LFOs lfos;
    lfos.tree = juce::ValueTree (dataNodeIDs::lfo);
    // Stored 7 lies outside the four waveforms; it counts as 3 when judging dirtiness and reads 3
    // after reset, just as set values above 3 are stored as 3.
    lfos.tree.setProperty (propIDs::lfo1Waveform, "7", nullptr);
    lfos.tree.setProperty (propIDs::lfo2Waveform, "2", nullptr);

    lfos.setLFO1Waveform (9);
    EXPECT_EQ (lfos.getLFO1Waveform(), 3);
    EXPECT_FALSE (lfos.isDirty (LFOs::lfo1Waveform)); // stored 7 counts as 3
    lfos.setLFO1Waveform (1);
    EXPECT_TRUE (lfos.isDirty (LFOs::lfo1Waveform));
    lfos.resetLFO1Waveform();
    EXPECT_EQ (lfos.getLFO1Waveform(), 3);
    EXPECT_FALSE (lfos.isDirty (LFOs::lfo1Waveform));

    // 200 is stored as 3, which differs from the stored 2, so the bit is set until reset restores
    // 2.
    lfos.setLFO2Waveform (200);
    EXPECT_EQ (lfos.getLFO2Waveform(), 3);
    EXPECT_TRUE (lfos.isDirty (LFOs::lfo2Waveform));
    lfos.resetLFO2Waveform();
    EXPECT_EQ (lfos.getLFO2Waveform(), 2);
    EXPECT_EQ (lfos.dirtyBits, 0u);

    // Other LFO bytes are not snapped.
    lfos.setLFO1Destination (200);
    // Destinations keep any byte, so 200 reads back unchanged.
    EXPECT_EQ (lfos.getLFO1Destination(), 200);
}
