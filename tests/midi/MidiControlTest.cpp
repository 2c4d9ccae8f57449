/*
 * Checks MidiControl, which maps each voice and property to a controller number and a type, and
 * maps incoming notes to device notes, keeping both in a tree that it writes to the fixture's map
 * file. The tests read the model's members (instrMap with its per-voice propMap and ccMap,
 * midimapTree, noteMap) directly. They check persistence by building a fresh MidiControl on the
 * same file and comparing it, or by reading the file text through the fixture helpers.
 */
#include "MidimapFixture.h"

#include "model/Constants.h"

#include <thread>

using namespace instruments;

namespace
{
// Short aliases for the two voices most tests use.
const juce::Identifier& kick = dataNodeIDs::kick;
const juce::Identifier& snare = dataNodeIDs::snare;
} // namespace

// Adds nothing to MidimapFixture; it exists so these tests get their own suite name.
class MidiControlModel : public MidimapFixture {};

TEST_F (MidiControlModel, MissingEntriesReadUnmappedAndRelativeWithoutAddingAny)
{
    // Built before the file below is written, so this instance reads no entries and still has none
    // at the checks at the end.
    MidiControl map (mapFile);
    // A file mapping only the kick's tune to controller 4 with type 1.
    writeMapFile (fileText ({ "<midimap><kick><tune cc=\"4\" type=\"1\"/></kick></midimap>" }));
    MidiControl withKick (mapFile);

    // Each case queries an entry that does not exist, either on the empty model or on the model
    // that has only kick.tune.
    struct Case { const MidiControl* map; juce::Identifier voice, property; };
    const Case cases[] {
        { &map, kick, propIDs::tune },
        { &map, dataNodeIDs::lfo, propIDs::lfo1Rate },
        { &withKick, kick, propIDs::decay },        // voice entry, property missing
        { &withKick, snare, propIDs::tune },        // no voice entry
    };

    for (const auto& c : cases)
    {
        // An unmapped lookup gives -1 for the controller and relative for the type, whether the
        // voice, the property or both are missing.
        EXPECT_EQ (c.map->getMappedCC (c.voice, c.property), -1) << c.voice.toString() << "." << c.property.toString();
        EXPECT_EQ (c.map->getCCType (c.voice, c.property), MidiControlType::relative);
    }

    // The lookups above added nothing: no per-voice entry in memory and no child element in the
    // tree.
    EXPECT_TRUE (map.instrMap.empty());
    EXPECT_EQ (map.midimapTree.getNumChildren(), 0);
    EXPECT_EQ (withKick.instrMap.size(), 1u);
    EXPECT_EQ (withKick.instrMap.at (kick).propMap.size(), 1u);
    // The reverse lookup finds tune by controller 4, and controller 5 maps to nothing, shown as an
    // empty Identifier.
    EXPECT_EQ (withKick.getMappedProperty (kick, 4), propIDs::tune);
    EXPECT_EQ (withKick.getMappedProperty (kick, 5), juce::Identifier());
}

TEST_F (MidiControlModel, SetCCMapLeavesAHeldControllerWithItsHolder)
{
    MidiControl map (mapFile);
    // The voice entry is added by hand, bypassing learnController, so setCCMap is tested on its
    // own.
    map.instrMap.emplace (snare, MidiControlInstr (snare, map.midimapTree));
    auto& voice = map.instrMap.at (snare);

    voice.setCCMap (propIDs::decay, 5);
    // Controller 5 is already held by decay. The reverse map keeps decay, while tune's own entry
    // still records 5, as the next checks show.
    voice.setCCMap (propIDs::tune, 5);

    EXPECT_EQ (voice.ccMap.size(), 1u);
    EXPECT_EQ (voice.ccMap.at (5), propIDs::decay);
    EXPECT_EQ (map.getMappedCC (snare, propIDs::tune), 5);
    EXPECT_EQ (map.getMappedProperty (snare, 5), propIDs::decay);
}

// With -1, setCCMap creates only the property entry: its tree node is named after the property,
// the type is relative, and no reverse ccMap entry is made.
TEST_F (MidiControlModel, SetCCMapWithNoneCreatesARelativeEntryOnly)
{
    MidiControl map (mapFile);
    map.instrMap.emplace (kick, MidiControlInstr (kick, map.midimapTree));
    auto& voice = map.instrMap.at (kick);

    voice.setCCMap (propIDs::decay, -1);

    ASSERT_EQ (voice.propMap.count (propIDs::decay), 1u);
    const auto& entry = voice.propMap.at (propIDs::decay);
    EXPECT_EQ (entry.id, propIDs::decay);
    EXPECT_EQ (entry.tree.getType(), propIDs::decay);
    EXPECT_EQ (entry.cc, -1);
    EXPECT_EQ (entry.type, MidiControlType::relative);
    EXPECT_TRUE (voice.ccMap.empty());
}

TEST_F (MidiControlModel, SetCCTypeOnAnUnmappedParameterStoresItUnmappedInTheFile)
{
    {
        MidiControl map (mapFile);
        // Setting a type on a voice with no entry creates the voice element, but the controller
        // stays -1 and the reverse map stays empty.
        map.setCCType (snare, propIDs::decay, MidiControlType::absolute);

        ASSERT_EQ (map.midimapTree.getNumChildren(), 1); // the voice element was appended
        EXPECT_EQ (map.midimapTree.getChild (0).getType(), snare);
        EXPECT_EQ (map.getMappedCC (snare, propIDs::decay), -1);
        EXPECT_TRUE (map.instrMap.at (snare).ccMap.empty());
    }

    // The inner scope has ended the first instance, so this read shows what reached the file: the
    // absolute type with no controller.
    MidiControl reread (mapFile);
    EXPECT_EQ (reread.getCCType (snare, propIDs::decay), MidiControlType::absolute);
    EXPECT_EQ (reread.getMappedCC (snare, propIDs::decay), -1);

    // Switching back to relative must also reach the file, as the fresh instance on the next line
    // confirms.
    reread.setCCType (snare, propIDs::decay, MidiControlType::relative);
    EXPECT_EQ (MidiControl (mapFile).getCCType (snare, propIDs::decay), MidiControlType::relative);
}

TEST_F (MidiControlModel, LearningMovesAControllerBetweenParametersOfAVoice)
{
    MidiControl map (mapFile);
    // The type is set before any learning, so the test can check later that learning leaves it in
    // place.
    map.setCCType (snare, propIDs::tune, MidiControlType::absolute);

    EXPECT_TRUE (map.learnController (snare, propIDs::decay, 20));
    EXPECT_EQ (map.getMappedProperty (snare, 20), propIDs::decay);

    // 20 goes to the tune: the decay loses it.
    EXPECT_TRUE (map.learnController (snare, propIDs::tune, 20));
    EXPECT_EQ (map.getMappedCC (snare, propIDs::decay), -1);
    EXPECT_EQ (map.getMappedCC (snare, propIDs::tune), 20);
    EXPECT_EQ (map.getMappedProperty (snare, 20), propIDs::tune);

    // 21 for the tune: 20 then moves nothing.
    EXPECT_TRUE (map.learnController (snare, propIDs::tune, 21));
    EXPECT_EQ (map.getMappedProperty (snare, 20), juce::Identifier());
    EXPECT_EQ (map.getMappedProperty (snare, 21), propIDs::tune);
    EXPECT_EQ (map.getCCType (snare, propIDs::tune), MidiControlType::absolute); // the type stays
    EXPECT_EQ (map.instrMap.at (snare).ccMap.size(), 1u);

    // Another voice keeps its own numbers.
    EXPECT_TRUE (map.learnController (kick, propIDs::tune, 21));
    EXPECT_EQ (map.getMappedProperty (snare, 21), propIDs::tune);
    EXPECT_EQ (map.getMappedProperty (kick, 21), propIDs::tune);

    // A model read back from the file describes the same as the live one, so every learn above was
    // written.
    EXPECT_EQ (describeMap (MidiControl (mapFile)), describeMap (map));
}

TEST_F (MidiControlModel, LearningWhatIsAlreadyMappedOrOutOfRangeChangesNothing)
{
    MidiControl map (mapFile);
    ASSERT_TRUE (map.learnController (kick, propIDs::tune, 7));
    // With the file deleted, any write would recreate it, which the check near the end detects.
    ASSERT_TRUE (mapFile.deleteFile());

    // Learning the same controller for the same property returns false. So does any controller or
    // incoming note outside 0 to 127, as in 128, -1 and -3.
    EXPECT_FALSE (map.learnController (kick, propIDs::tune, 7));
    EXPECT_FALSE (map.learnController (kick, propIDs::decay, 128));
    EXPECT_FALSE (map.learnController (kick, propIDs::decay, -1));
    EXPECT_FALSE (map.learnNote (128, 36));
    EXPECT_FALSE (map.learnNote (-3, 36));

    EXPECT_FALSE (mapFile.exists()); // nothing was written
    EXPECT_EQ (map.getMappedCC (kick, propIDs::decay), -1);
    // Only the tune entry learned at the start exists; the refused decay learn left no entry
    // behind.
    EXPECT_EQ (map.instrMap.at (kick).propMap.size(), 1u);
    EXPECT_TRUE (map.noteMap.empty());
}

TEST_F (MidiControlModel, KeysThatCannotBeStoredAreRefused)
{
    MidiControl map (mapFile);

    // The key play is refused as a voice, and the note mappings also use it as an element name. A
    // key with a space, or one starting with a digit, is not a valid XML element name.
    EXPECT_FALSE (map.learnController (juce::Identifier ("play"), propIDs::tune, 3));
    EXPECT_FALSE (map.learnController (kick, juce::Identifier ("two words"), 3));
    map.setCCType (juce::Identifier ("play"), propIDs::tune, MidiControlType::absolute);
    map.setCCType (juce::Identifier ("9lives"), propIDs::tune, MidiControlType::absolute);

    // No refused call left an entry in memory or an element in the tree.
    EXPECT_TRUE (map.instrMap.empty());
    EXPECT_EQ (map.midimapTree.getNumChildren(), 0);
}

TEST_F (MidiControlModel, DeleteMappingKeepsTheEntryAndItsType)
{
    MidiControl map (mapFile);
    map.learnController (kick, propIDs::decay, 20);
    map.setCCType (kick, propIDs::decay, MidiControlType::absolute);

    // deleteMapping sets the controller back to -1 and removes the reverse entry, but it keeps the
    // property element and its type. The file shows this as cc="-1" type="1".
    map.deleteMapping (kick, propIDs::decay);

    EXPECT_EQ (map.getMappedCC (kick, propIDs::decay), -1);
    EXPECT_EQ (map.getMappedProperty (kick, 20), juce::Identifier());
    EXPECT_EQ (map.getCCType (kick, propIDs::decay), MidiControlType::absolute);
    EXPECT_EQ (mapFileText(), fileText ({ "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                          "",
                                          "<midimap>",
                                          "  <kick>",
                                          "    <decay cc=\"-1\" type=\"1\"/>",
                                          "  </kick>",
                                          "</midimap>" }));

    // Unmapped earlier, learned again: deleting removes the new controller.
    map.learnController (kick, propIDs::decay, 30);
    map.deleteMapping (kick, propIDs::decay);
    EXPECT_EQ (map.getMappedProperty (kick, 30), juce::Identifier());
    EXPECT_TRUE (map.instrMap.at (kick).ccMap.empty());
}

TEST_F (MidiControlModel, DeleteMappingOfAVoiceWithoutEntryWritesNothing)
{
    MidiControl map (mapFile);
    // The file is deleted so the check below can tell whether deleteMapping wrote anything.
    ASSERT_TRUE (mapFile.deleteFile());

    // The snare has no entry, so nothing is created in memory and no file is written.
    map.deleteMapping (snare, propIDs::decay);

    EXPECT_FALSE (mapFile.exists());
    EXPECT_TRUE (map.instrMap.empty());
}

TEST_F (MidiControlModel, NoteLearnKeepsOneIncomingNotePerDeviceNote)
{
    MidiControl map (mapFile);

    // noteMap is keyed by incoming note: incoming 60 now plays device note 36, and
    // getMappedNote(36) looks it up the other way.
    EXPECT_TRUE (map.learnNote (60, 36));
    EXPECT_EQ (map.translateNote (60), 36);
    EXPECT_EQ (map.translateNote (36), 36); // unmapped notes play themselves
    EXPECT_EQ (map.getMappedNote (36), 60);

    // Learning a new incoming note for device note 36 removes the old one, so 60 no longer
    // translates.
    EXPECT_TRUE (map.learnNote (62, 36)); // the same button again: 60 is gone
    EXPECT_EQ (map.noteMap, (std::map<int, int> { { 62, 36 } }));

    // An incoming note can feed only one device note: 62 moves to 38, and 36 is left with no
    // incoming note, giving -1.
    EXPECT_TRUE (map.learnNote (62, 38)); // 62 taken over by another button
    EXPECT_EQ (map.noteMap, (std::map<int, int> { { 62, 38 } }));
    EXPECT_EQ (map.getMappedNote (36), -1);

    // The note map read back from the file matches the live one.
    EXPECT_EQ (MidiControl (mapFile).noteMap, map.noteMap);
}

TEST_F (MidiControlModel, NoteLearnReplacesEveryIncomingNoteOfTheDeviceNote)
{
    // Two incoming notes, 60 and 61, both feed device note 36; this can only come from a file
    // written by hand.
    writeMapFile (fileText ({ "<midimap><play note60=\"36\" note61=\"36\" note70=\"40\"/></midimap>" }));
    MidiControl map (mapFile);
    // With several incoming notes for one device note, the reverse lookup returns the smallest,
    // here 60 rather than 61.
    EXPECT_EQ (map.getMappedNote (36), 60); // the smallest

    map.learnNote (62, 36);

    // Otherwise 61 would stay and the button would show 61, not what was learned.
    EXPECT_EQ (map.noteMap, (std::map<int, int> { { 62, 36 }, { 70, 40 } }));
    // After the learn, 62 is the only incoming note for 36, so the reverse lookup gives the
    // learned note.
    EXPECT_EQ (map.getMappedNote (36), 62);
}

TEST_F (MidiControlModel, DeletingTheLastNoteMappingLeavesAnEmptyPlayElement)
{
    writeMapFile (fileText ({ "<midimap><play note60=\"36\" note61=\"36\" note70=\"40\"/></midimap>" }));
    MidiControl map (mapFile);

    // Deleting by device note removes every incoming note that feeds it, here both 60 and 61, and
    // leaves 70 to 40 alone.
    map.deleteNoteMapping (36);
    EXPECT_EQ (map.noteMap, (std::map<int, int> { { 70, 40 } }));
    EXPECT_EQ (map.getMappedNote (36), -1);

    map.deleteNoteMapping (40);
    // Once the last note mapping is gone, the play element stays in the file as an empty element.
    EXPECT_EQ (mapFileText(), fileText ({ "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                          "",
                                          "<midimap>",
                                          "  <play/>",
                                          "</midimap>" }));
}

TEST_F (MidiControlModel, LearningRunsOffTheMessageThread)
{
    MidiControl map (mapFile);

    // Learn, note learn and delete are all called from a thread other than the test's own.
    std::thread midiInput ([&map]
    {
        map.learnController (dataNodeIDs::lfo, propIDs::lfo1Rate, 21);
        map.learnNote (38, 36);
        map.deleteMapping (dataNodeIDs::lfo, propIDs::lfo1Rate);
    });
    // Joining before the read-back guarantees the three calls have finished.
    midiInput.join();

    // The file shows the lfo mapping learned and then deleted, and the note map kept.
    const MidiControl reread (mapFile);
    EXPECT_EQ (reread.getMappedCC (dataNodeIDs::lfo, propIDs::lfo1Rate), -1);
    EXPECT_EQ (reread.translateNote (38), 36);
}
