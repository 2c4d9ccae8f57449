/*
 * Tests how a voice stores its parameters in a ValueTree node and reads them back. save writes
 * typed values into its own node or into another element, and load reads from either. copyDataFrom
 * and init set values directly. dirtyBits keep one bit per parameter index, marking values that
 * differ from the voice's own node, judged under the voice's state at that moment, which matters
 * for the kick pitch. The helpers turn properties and parameter lists into name arrays so orders
 * can be compared.
 */
#include "VoiceTable.h"

#include <gtest/gtest.h>

using namespace instruments;

namespace
{
// Property names in their stored order, so tests can check where save put each attribute.
juce::StringArray attributeNames (const juce::ValueTree& node)
{
    juce::StringArray names;
    for (int i = 0; i < node.getNumProperties(); ++i)
        names.add (node.getPropertyName (i).toString());
    return names;
}

juce::StringArray namesOf (const std::vector<juce::Identifier>& order)
{
    juce::StringArray names;
    for (const auto& id : order)
        names.add (id.toString());
    return names;
}
} // namespace

TEST (VariationStorage, SaveWithoutTargetStoresEveryEditedValueAndClearsTheBits)
{
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        // Setting every parameter to its editor max changes most of them from the defaults before
        // saving.
        auto made = makeVariation (voice.itemName, 1, false);
        for (int i = 0; i < made->getParameterCount(); ++i)
            made->setParameter (i, (std::uint8_t) (voiceTable::editorRange (voice.itemName, voice.order->at ((std::size_t) i)).max));

        made->save (nullptr);
        EXPECT_FALSE (made->isDirty());
        // The one extra property is the one the node holds before any save.
        EXPECT_EQ (made->tree.getNumProperties(), made->getParameterCount() + 1);
        for (int i = 0; i < made->getParameterCount(); ++i)
            EXPECT_EQ (made->getStoredValue (i), made->getParameter (i));

        // A second save must change nothing.
        const auto once = made->tree.createCopy();
        made->save (nullptr);
        EXPECT_TRUE (made->tree.isEquivalentTo (once));
    }
}

TEST (VariationStorage, WrittenValuesAreIntegersAndBooleans)
{
    Kick kick (0, false);
    kick.save (nullptr);
    EXPECT_TRUE (kick.tree.getProperty (propIDs::tune).isInt());
    EXPECT_TRUE (kick.tree.getProperty (propIDs::velocity).isBool());

    // Stored texts are replaced by typed values even when they read the same.
    kick.tree.setProperty (propIDs::level, "255", nullptr);
    kick.save (nullptr);
    EXPECT_TRUE (kick.tree.getProperty (propIDs::level).isInt());

    // Booleans come out in XML as 1 and 0.
    const auto xml = kick.tree.toXmlString();
    EXPECT_TRUE (xml.contains ("velocity=\"1\"")) << xml;
    EXPECT_TRUE (xml.contains ("pitchScale=\"0\"")) << xml;
}

TEST (VariationStorage, SaveIntoAFreshElementAppendsInParameterOrderAndKeepsTheBits)
{
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        auto made = makeVariation (voice.itemName, 9, false);
        const auto bits = made->dirtyBits;

        // The element starts empty, so its attribute order is exactly the order in which save
        // writes.
        juce::ValueTree element (voice.itemName);
        made->save (&element);

        EXPECT_EQ (attributeNames (element), namesOf (*voice.order));
        EXPECT_EQ (made->dirtyBits, bits);
        // Saving into another element leaves the dirty bits unchanged, and the own node still
        // holds only its one property.
        EXPECT_EQ (made->tree.getNumProperties(), 1); // own node untouched
    }
}

TEST (VariationStorage, SaveKeepsTheOrderOfExistingAttributesAndLeavesOthersAlone)
{
    juce::ValueTree node (dataNodeIDs::kick);
    node.setProperty (propIDs::variation, 4, nullptr);
    node.setProperty (propIDs::level, 10, nullptr);
    node.setProperty (propIDs::velocity, false, nullptr);
    node.setProperty ("comment", "mine", nullptr);
    node.setProperty (propIDs::decay, 1, nullptr);

    Kick kick (7, false);
    kick.tree = node;
    kick.save (nullptr);

    // Attributes already present keep their places and are overwritten in place. Missing
    // parameters are appended in parameter order, and the unrelated comment attribute stays. level
    // and velocity take the kick defaults 255 and true.
    EXPECT_EQ (attributeNames (node), juce::StringArray ({ "var", "level", "velocity", "comment", "decay", "tune", "pitch",
                                                            "pitchScale", "harmonics", "pulse", "noise", "attack", "eq" }));
    EXPECT_EQ ((int) node.getProperty (propIDs::variation), 4);
    EXPECT_EQ (node.getProperty ("comment").toString(), "mine");
    EXPECT_EQ ((int) node.getProperty (propIDs::level), 255);
    EXPECT_TRUE ((bool) node.getProperty (propIDs::velocity));
}

TEST (VariationStorage, SaveIntoNoNodeWritesNothing)
{
    HiHat workingCopy;
    workingCopy.setTune (3);
    juce::ValueTree invalid;
    // An invalid target makes save do nothing, so the edit stays dirty.
    workingCopy.save (&invalid);
    EXPECT_TRUE (workingCopy.isDirty());
    // With no target, the bits clear even though there is no own node to write into, and the value
    // is kept.
    workingCopy.save (nullptr);
    EXPECT_FALSE (workingCopy.isDirty());
    EXPECT_FALSE (workingCopy.tree.isValid());
    EXPECT_EQ (workingCopy.getTune(), 3);
}

TEST (VariationStorage, LoadWithoutSourceRevertsEveryEdit)
{
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        auto made = makeVariation (voice.itemName, 2, false);
        made->save (nullptr);
        for (int i = 0; i < made->getParameterCount(); ++i)
            made->setParameter (i, (std::uint8_t) (made->getParameter (i) ^ 1));
        ASSERT_TRUE (made->isDirty());

        // The kick's pitch scale was on while its pitch was judged, and the
        // stored pitch 30 lies between two semitone steps.
        made->load (nullptr);
        EXPECT_EQ (made->dirtyBits, voice.itemName == dataNodeIDs::kick ? 1u << Kick::pitch : 0u);
        for (int i = 0; i < made->getParameterCount(); ++i)
            EXPECT_EQ (made->getParameter (i), voice.defaults[(std::size_t) i]);

        // A second load, now with the scale restored, finds nothing that differs.
        made->load (nullptr);
        EXPECT_EQ (made->dirtyBits, 0u);
    }
}

TEST (VariationStorage, LoadJudgesTheKickPitchWithThePreviousScale)
{
    Kick kick (0, false);
    kick.save (nullptr); // stored pitch 30, pitch scale off
    kick.setPitchScale (true);

    kick.load (nullptr);
    EXPECT_EQ (kick.getPitch(), 30);
    EXPECT_FALSE (kick.getPitchScale());
    EXPECT_EQ (kick.dirtyBits, 1u << Kick::pitch); // 30 against the semitone step 31

    kick.load (nullptr);
    EXPECT_EQ (kick.dirtyBits, 0u);
}

TEST (VariationStorage, LoadFromAnotherElement)
{
    LFOs lfos (0, false);
    // The own node also says 7 for lfo1Waveform, so that value matches and only rate and sync come
    // out dirty.
    lfos.tree.setProperty (propIDs::lfo1Waveform, "7", nullptr);

    juce::ValueTree source (dataNodeIDs::lfo);
    source.setProperty (propIDs::lfo1Waveform, "7", nullptr);
    source.setProperty (propIDs::lfo2Rate, "300", nullptr);
    source.setProperty (propIDs::lfo2Sync, "yes", nullptr);
    const auto sourceBefore = source.createCopy();
    const auto ownBefore = lfos.tree.createCopy();

    lfos.load (&source);
    EXPECT_EQ (lfos.getLFO1Waveform(), 3);
    // 300 comes back as 300 − 256 = 44, and the text yes reads as true. Neither the source nor the
    // own node is written.
    EXPECT_EQ (lfos.getLFO2Rate(), 44);
    EXPECT_TRUE (lfos.getLFO2Sync());
    EXPECT_EQ (lfos.dirtyBits, (1u << LFOs::lfo2Rate) | (1u << LFOs::lfo2Sync));
    EXPECT_TRUE (source.isEquivalentTo (sourceBefore));
    EXPECT_TRUE (lfos.tree.isEquivalentTo (ownBefore));
}

TEST (VariationStorage, LoadFromAnEmptyOrInvalidElementGivesZeros)
{
    Snare snare (0, false);
    snare.save (nullptr);

    juce::ValueTree empty (dataNodeIDs::snare);
    // An element with no properties gives 0 for every parameter. 0x77 leaves only index 3 clear,
    // the one snare default that is 0.
    snare.load (&empty);
    for (int i = 0; i < Snare::parameterCount; ++i)
        EXPECT_EQ (snare.getParameter (i), 0);
    EXPECT_EQ (snare.dirtyBits, 0x77u); // where the stored default is not 0

    // Restoring first shows that an invalid element also resets to zeros with the same bits.
    snare.load (nullptr);
    juce::ValueTree invalid;
    snare.load (&invalid);
    EXPECT_EQ (snare.getTune(), 0);
    EXPECT_EQ (snare.dirtyBits, 0x77u);
}

TEST (VariationStorage, CopyDataFromJudgesAgainstTheOwnNode)
{
    Kick target (0, false);
    target.save (nullptr);
    Kick source (1, false);
    source.setTune (238);
    source.setDecay (1);
    source.setPitchScale (true);
    const auto sourceBits = source.dirtyBits;

    // Values come from the source, but dirtiness is judged against the target's own saved node.
    // Tune 238 equals the stored default and stays clean, while decay and pitch scale differ. The
    // source's bits and the separate trees are kept.
    target.copyDataFrom (source);
    for (int i = 0; i < Kick::parameterCount; ++i)
        EXPECT_EQ (target.getParameter (i), source.getParameter (i));
    EXPECT_EQ (target.dirtyBits, (1u << Kick::decay) | (1u << Kick::pitchScale));
    EXPECT_EQ (source.dirtyBits, sourceBits);
    EXPECT_NE (target.tree, source.tree);
}

TEST (VariationStorage, InitRestoresTheFactoryDefaultsWithoutWritingTheNode)
{
    Ride ride (0, false);
    ride.setPeaktime (99);
    ride.save (nullptr);
    // init returns peaktime to the ride default 10 while the node keeps the saved 99, so only
    // peaktime is dirty.
    ride.init();
    EXPECT_EQ (ride.getPeaktime(), 10);
    EXPECT_EQ (ride.dirtyBits, 1u << Sample::peaktime);
    EXPECT_EQ ((int) ride.tree.getProperty (propIDs::peaktime), 99);
}
