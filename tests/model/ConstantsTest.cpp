#include "model/Constants.h"

#include <gtest/gtest.h>

TEST (Constants, IdentifierTextsEqualTheirNamesExceptRootAndVariation)
{
    EXPECT_EQ (dataNodeIDs::root.toString(), "dozuzozizid");
    EXPECT_EQ (instruments::propIDs::variation.toString(), "var");

    const std::vector<std::pair<juce::Identifier, const char*>> named {
        { dataNodeIDs::instruments, "instruments" }, { dataNodeIDs::kits, "kits" }, { dataNodeIDs::kit, "kit" },
        { dataNodeIDs::tomsLo, "tomsLo" }, { dataNodeIDs::hiHats, "hiHats" }, { dataNodeIDs::crashes, "crashes" },
        { dataNodeIDs::lfos, "lfos" }, { dataNodeIDs::lfo, "lfo" }, { instruments::propIDs::filterHPCutoff, "filterHPCutoff" },
        { instruments::propIDs::lfo2Sync, "lfo2Sync" }, { kits::propIDs::kitNo, "kitNo" }, { kits::propIDs::lfos, "lfos" },
    };
    for (const auto& [id, text] : named)
        EXPECT_EQ (id.toString(), text);

    for (const auto& key : { ConfigPropertyNames::midiOutDeviceName, ConfigPropertyNames::midiOutDeviceId,
                             ConfigPropertyNames::midiOutChannel, ConfigPropertyNames::midiInDeviceName,
                             ConfigPropertyNames::midiInDeviceId, ConfigPropertyNames::midiInChannel,
                             ConfigPropertyNames::midiInMap, ConfigPropertyNames::zoom,
                             ConfigPropertyNames::selectedKitBank, ConfigPropertyNames::selectedKitNo })
        EXPECT_FALSE (key.isEmpty());
    EXPECT_EQ (ConfigPropertyNames::selectedKitBank, "selectedKitBank");
    EXPECT_EQ (ConfigPropertyNames::midiInMap, "midiInMap");
}

TEST (Constants, IdentifiersMadeAnywhereFromTheSameTextAreEqual)
{
    EXPECT_EQ (juce::Identifier ("tune"), instruments::propIDs::tune);
    EXPECT_EQ (juce::Identifier (juce::String ("lfo") + "1Rate"), instruments::propIDs::lfo1Rate);
}

TEST (Constants, ColoursHaveTheirArgbValues)
{
    EXPECT_EQ (constants::dadOrange.getARGB(), 0xFFFF9900u);
    EXPECT_EQ (constants::dadMidiLearn.getARGB(), 0xFF1F62A9u);
    EXPECT_EQ (constants::colorDarkGrey.getARGB(), 0xFF322824u);
    EXPECT_EQ (constants::dadDarkGrey.getARGB(), 0xFF263238u);
}

TEST (Constants, ParameterOrders)
{
    EXPECT_EQ (instruments::propIdListKick.size(), 11u);
    EXPECT_EQ (instruments::propIdListSnare.size(), 7u);
    EXPECT_EQ (instruments::propIdListTom.size(), 4u);
    EXPECT_EQ (instruments::propIdListHiHat.size(), 15u);
    EXPECT_EQ (instruments::propIdListSample.size(), 8u);
    EXPECT_EQ (instruments::propIdListLFOs.size(), 10u);

    EXPECT_EQ (instruments::propIdListKick[2], instruments::propIDs::pitchScale);
    EXPECT_EQ (instruments::propIdListKick[8], instruments::propIDs::eq);
    EXPECT_EQ (instruments::propIdListSnare[4], instruments::propIDs::noiseTune);
    EXPECT_EQ (instruments::propIdListHiHat[9], instruments::propIDs::source);
    EXPECT_EQ (instruments::propIdListHiHat[13], instruments::propIDs::level);
    EXPECT_EQ (instruments::propIdListHiHat[14], instruments::propIDs::velocity);
    EXPECT_EQ (instruments::propIdListSample[2], instruments::propIDs::peaktime);
    EXPECT_EQ (instruments::propIdListLFOs[6], instruments::propIDs::lfo2Destination);
}

TEST (Constants, ValueLists)
{
    const auto& semitones = instruments::valueListKickPitchSemitone;
    ASSERT_EQ (semitones.size(), 32u);
    EXPECT_EQ (semitones.front(), 0);
    EXPECT_EQ (semitones.back(), 192);
    EXPECT_TRUE (std::is_sorted (semitones.begin(), semitones.end()));
    EXPECT_EQ (std::adjacent_find (semitones.begin(), semitones.end()), semitones.end());

    EXPECT_EQ (instruments::valueListLFOsWaveform, (std::vector<int> { 0, 1, 2, 3 }));
}

TEST (Constants, IdMapIteratesInItsFixedOrder)
{
    std::vector<juce::String> keys;
    for (const auto& entry : idMap)
        keys.push_back (entry.first);

    const std::vector<juce::String> expected { "lfo", "crash", "clap", "tomLo", "hiHat",
                                               "ride", "rimshot", "snare", "tomHi", "kick" };
    EXPECT_EQ (keys, expected);
    EXPECT_EQ (idMap.positionOf ("lfo"), 0);
    EXPECT_EQ (idMap.positionOf ("kick"), 9);
}

TEST (Constants, IdMapLooksUpItemElementNamesOnly)
{
    const std::vector<std::pair<const char*, const std::vector<juce::Identifier>*>> voices {
        { "kick", &instruments::propIdListKick }, { "snare", &instruments::propIdListSnare },
        { "tomLo", &instruments::propIdListTom }, { "tomHi", &instruments::propIdListTom },
        { "hiHat", &instruments::propIdListHiHat }, { "clap", &instruments::propIdListSample },
        { "rimshot", &instruments::propIdListSample }, { "crash", &instruments::propIdListSample },
        { "ride", &instruments::propIdListSample }, { "lfo", &instruments::propIdListLFOs },
    };
    for (const auto& [name, order] : voices)
    {
        const auto it = idMap.find (name);
        ASSERT_NE (it, idMap.end()) << name;
        EXPECT_EQ (it->second, *order) << name;
    }

    for (const char* typeName : { "tomlo", "hihat", "rim", "lfos", "" })
    {
        EXPECT_EQ (idMap.find (typeName), idMap.end()) << typeName;
        EXPECT_EQ (idMap.positionOf (typeName), -1);
    }
}

TEST (Constants, MidiSettingsBytesStartAtZero)
{
    EXPECT_EQ (config::midiOutChannel.load(), 0);
    EXPECT_EQ (config::midiInChannel.load(), 0);
    EXPECT_EQ (config::midiInMap.load(), 0);
}
