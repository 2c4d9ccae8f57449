/*
 * Checks the voice classes against voiceTable: how makeVariation and makeWorkingCopy build each
 * voice, and how parameter ids, named setters and save line up. It also covers how copies and
 * assignVariation share one ValueTree node, and how the dirty word tracks changes against stored
 * values. Variations start from the voice's defaults and the table's fresh dirty bits. Working
 * copies start unbound and clean, with every parameter at zero except level and velocity.
 */
#include "VoiceTable.h"

#include <gtest/gtest.h>

using namespace instruments;

TEST (InstrumentClasses, EveryVoiceIsMadeWithItsDefaultsAndDirtyWord)
{
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        // Variation 5, read-only. The table's defaults and freshDirtyBits give what a new node of
        // each voice must start with.
        auto made = makeVariation (voice.itemName, 5, true);
        ASSERT_NE (made, nullptr);

        EXPECT_EQ (made->nodeType, voice.itemName);
        EXPECT_EQ (made->getType(), voice.typeText);
        EXPECT_EQ (made->variation, 5);
        EXPECT_TRUE (made->readOnly);
        ASSERT_EQ (made->getParameterCount(), (int) voice.defaults.size());

        for (int i = 0; i < made->getParameterCount(); ++i)
            EXPECT_EQ (made->getParameter (i), voice.defaults[(std::size_t) i]) << voice.order->at ((std::size_t) i).toString();

        EXPECT_EQ (made->dirtyBits, voice.freshDirtyBits);
        EXPECT_EQ (made->isDirty(), voice.freshDirtyBits != 0);

        // A fresh node of the voice holding only the variation number.
        ASSERT_TRUE (made->tree.isValid());
        EXPECT_EQ (made->tree.getType(), voice.itemName);
        // Only var is written when the node is made, so no parameter is on the node yet.
        EXPECT_EQ (made->tree.getNumProperties(), 1);
        EXPECT_EQ ((int) made->tree.getProperty (propIDs::variation), 5);
    }
}

TEST (InstrumentClasses, WorkingCopiesHaveNoNodeFullLevelAndVelocityOn)
{
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        auto copy = makeWorkingCopy (voice.itemName);
        ASSERT_NE (copy, nullptr);

        EXPECT_EQ (copy->nodeType, voice.itemName);
        EXPECT_EQ (copy->variation, 0);
        EXPECT_FALSE (copy->readOnly);
        EXPECT_FALSE (copy->tree.isValid());
        EXPECT_EQ (copy->dirtyBits, 0u);

        for (int i = 0; i < copy->getParameterCount(); ++i)
        {
            const auto& id = voice.order->at ((std::size_t) i);
            const int expected = id == propIDs::level ? 255 : id == propIDs::velocity ? 1 : 0;
            EXPECT_EQ (copy->getParameter (i), expected) << id.toString();
        }
    }

    // A name with no working-copy or variation class behind it gives nullptr.
    EXPECT_EQ (makeWorkingCopy ("lfos"), nullptr);
    EXPECT_EQ (makeVariation ("tom", 0, false), nullptr);
}

TEST (InstrumentClasses, KickWithVariationFive)
{
    Kick kick (5, false);
    // A fresh kick is dirty overall, yet pitchScale, harmonics and eq start clean, so the fresh
    // dirty word sets only some of the kick's bits.
    EXPECT_TRUE (kick.isDirty());
    EXPECT_FALSE (kick.isDirty (Kick::pitchScale));
    EXPECT_FALSE (kick.isDirty (Kick::harmonics));
    EXPECT_FALSE (kick.isDirty (Kick::eq));
    EXPECT_EQ (kick.getTune(), 238);
    EXPECT_FALSE (kick.getPitchScale());
    EXPECT_TRUE (kick.getVelocity());
    EXPECT_EQ (kick.tree.getNumProperties(), 1);
    EXPECT_EQ ((int) kick.tree.getProperty (propIDs::variation), 5);
}

TEST (InstrumentClasses, GetPropIdFollowsEachParameterOrder)
{
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        auto made = makeWorkingCopy (voice.itemName);
        for (int i = 0; i < (int) voice.order->size(); ++i)
            EXPECT_EQ (made->getPropId (i), voice.order->at ((std::size_t) i));

        // Out of range gives no name rather than reading past the list.
        EXPECT_TRUE (made->getPropId (-1).isNull());
        EXPECT_TRUE (made->getPropId ((int) voice.order->size()).isNull());
    }

    // Spot checks: index 10 is velocity for the kick but HP cutoff for the hi-hat, and index 7 is
    // velocity for all four sample voices.
    EXPECT_EQ (HiHat().getPropId (10), propIDs::filterHPCutoff);
    EXPECT_EQ (Kick().getPropId (10), propIDs::velocity);
    for (auto name : { dataNodeIDs::clap, dataNodeIDs::rimshot, dataNodeIDs::crash, dataNodeIDs::ride })
        EXPECT_EQ (makeWorkingCopy (name)->getPropId (7), propIDs::velocity);
}

TEST (InstrumentClasses, VoiceTablesHoldTogether)
{
    for (const auto* description : { &Kick::description(), &Snare::description(), &Tom::description(),
                                      &HiHat::description(), &Sample::description(), &LFOs::description() })
        EXPECT_TRUE (description->isConsistent());
}

// Each named setter must reach its own attribute: set every parameter to a
// distinct value through its named setter and look at what a store writes.
TEST (InstrumentClasses, NamedSettersReachTheirOwnParameter)
{
    // Saves into a blank node and expects parameter i to hold i + 1, or 1 for a switch, so a
    // setter writing the wrong slot shows up as a wrong number.
    const auto expectStored = [] (Instrument& instrument, const std::vector<juce::Identifier>& order)
    {
        juce::ValueTree node ("any");
        instrument.save (&node);
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ ((int) node.getProperty (order[i]), voiceTable::isBool (order[i]) ? 1 : (int) i + 1) << order[i].toString();
    };

    Kick k;
    k.setTune (1); k.setPitch (2); k.setPitchScale (true); k.setDecay (4); k.setHarmonics (5); k.setPulse (6);
    k.setNoise (7); k.setAttack (8); k.setEQ (9); k.setLevel (10); k.setVelocity (true);
    expectStored (k, propIdListKick);

    Snare s;
    s.setTune (1); s.setSnappy (2); s.setDecay (3); s.setDetune (4); s.setNoiseTune (5); s.setLevel (6); s.setVelocity (true);
    expectStored (s, propIdListSnare);

    TomHi t;
    t.setTune (1); t.setDecay (2); t.setLevel (3); t.setVelocity (true);
    expectStored (t, propIdListTom);

    HiHat h;
    h.setTune (1); h.setCHAttack (2); h.setCHPeaktime (3); h.setCHDecay (4); h.setOHAttack (5); h.setOHPeaktime (6);
    h.setOHDecay (7); h.setSample (8); h.setReverse (true); h.setSource (10); h.setFilterHPCutoff (11);
    h.setFilterLPCutoff (12); h.setFilterResonance (13); h.setLevel (14); h.setVelocity (true);
    expectStored (h, propIdListHiHat);

    Ride r;
    r.setTune (1); r.setAttack (2); r.setPeaktime (3); r.setDecay (4); r.setSample (5); r.setReverse (true);
    r.setLevel (7); r.setVelocity (true);
    expectStored (r, propIdListSample);

    // The waveform setters snap, so they get values that snap to themselves.
    LFOs l;
    l.setLFO1Waveform (1); l.setLFO1Destination (2); l.setLFO1Intensity (3); l.setLFO1Rate (4); l.setLFO1Sync (true);
    l.setLFO2Waveform (3); l.setLFO2Destination (7); l.setLFO2Intensity (8); l.setLFO2Rate (9); l.setLFO2Sync (true);
    juce::ValueTree node ("lfo");
    l.save (&node);
    for (std::size_t i = 0; i < propIdListLFOs.size(); ++i)
    {
        const auto& id = propIdListLFOs[i];
        // LFO 2's waveform expects 3 rather than its index value of 6, since setLFO2Waveform (3)
        // keeps 3. LFO 1's waveform at index 0 expects 1, which matches setLFO1Waveform (1).
        const int expected = voiceTable::isBool (id) ? 1 : id == propIDs::lfo2Waveform ? 3 : (int) i + 1;
        EXPECT_EQ ((int) node.getProperty (id), expected) << id.toString();
    }
}

TEST (InstrumentClasses, CopiesShareTheNode)
{
    Kick original (3, false);
    // save (nullptr) writes into the instrument's own node, giving it stored values, and the later
    // setTune then differs from them and marks tune dirty.
    original.save (nullptr);
    original.setTune (12);
    ASSERT_TRUE (original.isDirty (Kick::tune));

    // The copy shares the tree, variation, dirty bits and current values. A save through the copy
    // then shows in the original's node and stored value, while the original's dirty bits stay as
    // they were.
    Kick copy (original);
    EXPECT_EQ (copy.tree, original.tree);
    EXPECT_EQ (copy.variation, 3);
    EXPECT_EQ (copy.dirtyBits, original.dirtyBits);
    EXPECT_EQ (copy.getTune(), 12);

    copy.setDecay (99);
    copy.save (nullptr);

    EXPECT_EQ ((int) original.tree.getProperty (propIDs::decay), 99);
    EXPECT_EQ (original.getStoredValue (Kick::decay), 99);
    EXPECT_TRUE (original.isDirty (Kick::tune)); // its own bits are left alone
    EXPECT_FALSE (copy.isDirty());
}

TEST (InstrumentClasses, AssignVariationBindsTheWorkingCopyOnlyWithinOneVoice)
{
    TomLo variation (17, false);
    variation.save (nullptr);
    variation.setDecay (8);

    TomLo workingCopy;
    // Binding takes the variation's node, number, values and dirty bits into the working copy.
    ASSERT_TRUE (assignVariation (workingCopy, variation));
    EXPECT_EQ (workingCopy.tree, variation.tree);
    EXPECT_EQ (workingCopy.variation, 17);
    EXPECT_EQ (workingCopy.getDecay(), 8);
    EXPECT_EQ (workingCopy.dirtyBits, variation.dirtyBits);

    // Another voice, even one sharing the class layout, is refused untouched.
    TomHi otherTom (4, false);
    // TomHi has TomLo's class layout but another nodeType, so it is refused and the working copy
    // keeps its node and number.
    EXPECT_FALSE (assignVariation (workingCopy, otherTom));
    EXPECT_EQ (workingCopy.nodeType, dataNodeIDs::tomLo);
    EXPECT_EQ (workingCopy.tree, variation.tree);
    EXPECT_EQ (workingCopy.variation, 17);

    Rimshot rimshot (1, false);
    Clap clapCopy;
    EXPECT_FALSE (assignVariation (clapCopy, rimshot));
    EXPECT_FALSE (clapCopy.tree.isValid());

    Kick kick (2, false);
    // Through an Instrument reference the check still goes by voice: the kick is refused, while a
    // temporary clap is accepted and its read-only flag is carried over.
    Instrument& asBase = clapCopy;
    EXPECT_FALSE (assignVariation (asBase, kick));
    EXPECT_TRUE (assignVariation (asBase, Clap (9, true)));
    EXPECT_EQ (clapCopy.variation, 9);
    EXPECT_TRUE (clapCopy.readOnly);
}

TEST (InstrumentClasses, CopyDataFromIgnoresAnotherVoiceClass)
{
    Kick kick (0, false);
    Snare snare (0, false);
    snare.setTune (1);
    const auto before = kick.dirtyBits;
    // Between different classes neither the values nor the dirty bits change, so the kick's tune
    // stays 238.
    kick.copyDataFrom (snare);
    EXPECT_EQ (kick.getTune(), 238);
    EXPECT_EQ (kick.dirtyBits, before);

    // Both toms are one class, and so are the four sample voices.
    TomLo low (0, false);
    TomHi high (0, false);
    high.setTune (3);
    // Within one class the values copy over: the low tom takes tune 3, and the crash reads
    // peaktime 10 after copying from the ride.
    low.copyDataFrom (high);
    EXPECT_EQ (low.getTune(), 3);

    Crash crash (0, false);
    Ride ride (0, false);
    crash.copyDataFrom (ride);
    EXPECT_EQ (crash.getPeaktime(), 10);
}

TEST (InstrumentClasses, DirtyWordUsesOnlyTheVoicesBits)
{
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        auto made = makeVariation (voice.itemName, 0, false);
        const int n = made->getParameterCount();
        // One above the stored value always differs, since 255 wraps to 0, so every bit is set.
        // With n parameters the word is (1 << n) - 1; for example the kick's 11 parameters give
        // 2047.
        for (int i = 0; i < n; ++i)
            made->setParameter (i, (std::uint8_t) (made->getStoredValue (i) + 1));
        EXPECT_EQ (made->dirtyBits, (1u << n) - 1u);

        for (int i = 0; i < n; ++i)
        {
            // Resetting in order clears one bit at a time, so the voice stays dirty until its last
            // parameter is reset.
            made->resetParameter (i);
            EXPECT_FALSE (made->isDirty (i));
            EXPECT_EQ (made->isDirty(), i + 1 < n);
        }
        // Any index outside 0..n-1, including 40 and -1, reports clean.
        EXPECT_FALSE (made->isDirty (n));
        EXPECT_FALSE (made->isDirty (-1));
        EXPECT_FALSE (made->isDirty (40));
    }
}
